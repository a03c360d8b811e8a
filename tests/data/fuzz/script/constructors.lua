-- Constructors called on what is no instance being built, a class derived in Lua, and finalizers
-- that raise or keep their instance.
class 'Point' (Vector4d)
function Point:__init(x, y)
  Vector4d.__init(self, x, y, 0, 0)
end
function Point:__finalize()
  kept = self
  error("no")
end
Vector4d.__finalize = function(v) error(v) end

function botonStart(agent, knowledge, time)
  pcall(Vector4d.__init, 0, 1, 2, 3, 4)
  pcall(Vector4d.__init, io.stdout, 1, 2, 3, 4)
  pcall(ActorInfo.__init, agent)
  pcall(Vector4d.__init, knowledge:getPosition(), 1, 2, 3, 4)
end

function botwhatTo(agent, knowledge, time)
  local p = Point(time, 2)
  agent:moveTo(p + Vector4d(1, 0, 0, 0))
  for i = 1, 100 do
    local v = Vector4d(i, 0, 0, 0)
  end
  if kept then
    pcall(Vector4d.__init, kept, 1, 2, 3, 4)
    pcall(kept.length, kept)
  end
end
