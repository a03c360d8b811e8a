-- Constructors and finalizers of the engine's classes, misused and used as documented.
-- Failed checks are collected in the global `failures`; the test reads it.
failures = ""

local function check(what, ok)
  if not ok then
    failures = failures .. what .. "; "
  end
end

local built = Vector4d(1, 2, 3, 4)
local info = ActorInfo()

-- A constructor takes only an instance of its class that is being built.
local misuse = {
  {"a number", function() return Vector4d.__init(0, 1, 2, 3, 4) end, "needs the instance being built"},
  {"nil", function() return Vector4d.__init(nil, 1, 2, 3, 4) end, "needs the instance being built"},
  {"a table", function() return Vector4d.__init({}, 1, 2, 3, 4) end, "needs the instance being built"},
  {"a file", function() return Vector4d.__init(io.stdout, 1, 2, 3, 4) end, "needs the instance being built"},
  {"the class", function() return Vector4d.__init(Vector4d, 1, 2, 3, 4) end, "needs the instance being built"},
  {"another class's instance", function() return Vector4d.__init(info, 1, 2, 3, 4) end, "needs the instance being built"},
  {"a vector for ActorInfo", function() return ActorInfo.__init(built) end, "needs the instance being built"},
  {"a built vector", function() return Vector4d.__init(built, 5, 6, 7, 8) end, "cannot build an instance twice"},
  {"a built snapshot", function() return ActorInfo.__init(info) end, "cannot build an instance twice"},
  {"through an instance", function() return built.__init(built, 5, 6, 7, 8) end, "cannot build an instance twice"},
}
for _, case in ipairs(misuse) do
  local ok, err = pcall(case[2])
  check(case[1] .. " raises", not ok)
  check(case[1] .. " says '" .. case[3] .. "' (got '" .. tostring(err) .. "')",
        not ok and string.find(tostring(err), case[3], 1, true) ~= nil)
end
check("a built vector is unchanged", built == Vector4d(1, 2, 3, 4))

-- Classes derived in Lua build their engine part through the base's constructor, once.
class 'Point' (Vector4d)
function Point:__init(x, y)
  Vector4d.__init(self, x, y, 0, 0)
end
local p = Point(3, 4)
check("derived length", p:length() == 5)
check("derived operators", p + Point(1, 1) == Vector4d(4, 5, 0, 0) and (p * 2):value(0) == 6)
check("derived equals its base", p == Vector4d(3, 4, 0, 0))
info:setPosition(p)
check("derived where the base is expected", info:getPosition() == Vector4d(3, 4, 0, 0))
p.label = "home"
check("derived fields", p.label == "home")
check("derived built twice", not pcall(Vector4d.__init, p, 0, 0, 0, 0) and p:value(0) == 3)

class 'Twice' (Vector4d)
function Twice:__init()
  Vector4d.__init(self, 1, 2, 3, 4)
  Vector4d.__init(self, 5, 6, 7, 8)
end
check("a base built twice", not pcall(Twice))

class 'Snapshot' (ActorInfo)
function Snapshot:__init()
  Vector4d.__init(self, 1, 2, 3, 4)
end
check("a base it does not derive from", not pcall(Snapshot))

-- A class given two bases holds one engine object only.
local derive = class 'Both'
derive(Vector4d)
derive(ActorInfo)
function Both:__init()
  Vector4d.__init(self, 1, 2, 3, 4)
  ActorInfo.__init(self)
end
check("two bases", not pcall(Both))

-- A finalizer that keeps its instance keeps no engine object with it.
Vector4d.__finalize = function(v) kept = v end
do local v = Vector4d(1, 2, 3, 4) end
collectgarbage()
collectgarbage()
Vector4d.__finalize = nil
check("a kept instance is finalized", kept ~= nil)
check("a kept instance has no methods", not pcall(function() return kept:length() end))
check("a kept instance is not built again", not pcall(Vector4d.__init, kept, 1, 2, 3, 4))

-- A finalizer that raises stops nothing: its error ends with it, and every engine object is
-- freed all the same.
local finalized = 0
Vector4d.__finalize = function()
  finalized = finalized + 1
  error("no")
end
function Point:__finalize()
  finalized = finalized + 1
  error("nor this")
end
local made = pcall(function()
  for i = 1, 5000 do
    local v = Vector4d(i, 0, 0, 0)
    local q = Point(i, 0)
  end
end)
local collected = pcall(collectgarbage)
Vector4d.__finalize = nil
Point.__finalize = nil
check("raising finalizers raise nowhere", made and collected)
check("every finalizer ran (" .. finalized .. " of 10000)", finalized == 10000)

-- The instances' __gc, reached through the debug library, destroys live instances only.
local gc = debug.getmetatable(Vector4d(0, 0, 0, 0)).__gc
local victim = Vector4d(1, 1, 1, 1)
gc(victim)
local notInstances = {
  {"a table", {}}, {"a number", 7}, {"nil", nil}, {"a file", io.stdout},
  {"an instance a second time", victim}, {"a class", Vector4d},
}
for _, case in ipairs(notInstances) do
  check("__gc on " .. case[1], pcall(gc, case[2]))
end
check("a file survives __gc", io.stdout:write("") == io.stdout)
local instances = debug.getmetatable(built)
debug.setmetatable(victim, instances)
check("a destroyed instance holds nothing", not pcall(function() return victim:length() end))
do
  debug.setmetatable({}, instances)
  debug.setmetatable(victim, instances)
  victim = nil
end
local file = io.tmpfile()
debug.setmetatable(file, instances)
check("__gc on a file dressed as an instance", pcall(gc, file))
debug.setmetatable(file, debug.getmetatable(io.stdout))
file:close()
check("collecting what wears the instances' metatable", pcall(collectgarbage))
