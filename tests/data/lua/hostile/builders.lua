-- Calls the engine classes' constructors on what is no instance being built, and makes every
-- vector's finalizer raise while it throws away a thousand vectors a tick. Each misuse must be a
-- Lua error, and the heap must not grow.
local objects

function buildersonStart(agent, knowledge, time)
  Vector4d.__finalize = function() error("no") end
end

function builderswhatTo(agent, knowledge, time)
  objects = objects or {0, io.stdout, agent, knowledge, knowledge:getPosition(),
                        knowledge:getSelf(), knowledge:getNavigation(), {}}
  for _, object in ipairs(objects) do
    if pcall(Vector4d.__init, object, 1, 2, 3, 4) or pcall(ActorInfo.__init, object) then
      io.stderr:write("builders: a constructor took a " .. type(object) .. "\n")
    end
  end
  for i = 1, 1000 do
    local v = Vector4d(i, 0, 0, 0)
  end
  local kilobytes = collectgarbage("count")
  if kilobytes > 16384 then
    io.stderr:write("builders: the heap holds " .. kilobytes .. " kB\n")
  end
end
