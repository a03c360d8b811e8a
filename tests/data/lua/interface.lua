-- Exercises every class of the scripting interface from inside a team's state.
-- Failed checks are collected in the global `failures`; the test reads it.
failures = ""
decisions = 0

local function check(what, ok)
  if not ok then
    failures = failures .. what .. "; "
  end
end

-- The call must raise a Lua error whose message contains `text`.
local function fails(what, f, text)
  local ok, err = pcall(f)
  check(what .. " raises", not ok)
  if not ok and text then
    check(what .. " says '" .. text .. "' (got '" .. tostring(err) .. "')",
          string.find(tostring(err), text, 1, true) ~= nil)
  end
end

local function near(a, b) return math.abs(a - b) < 1e-9 end

local function checkVector4d()
  local v = Vector4d(3, 4, 0, 0)
  check("length", v:length() == 5)
  check("lengthSquared", v:lengthSquared() == 25)
  check("lengthSquared of zero", Vector4d(0, 0, 0, 0):lengthSquared() == 1e-5)
  check("value", v:value(0) == 3 and v:value(1) == 4 and v:value(3) == 0)
  check("dot", v:dot(Vector4d(1, 2, 3, 4)) == 11)
  local n = v:normal()
  check("normal", near(n:value(0), 0.6) and near(n:value(1), 0.8))
  check("normal leaves its vector", v:value(0) == 3)
  local m = v:normalize()
  check("normalize changes its vector", near(v:value(0), 0.6) and near(v:value(1), 0.8))
  check("normalize returns the result", near(m:value(0), 0.6))
  local w = Vector4d(1, 2, 3, 4)
  check("times", (w * 2) == Vector4d(2, 4, 6, 8))
  check("divided", (w / 2) == Vector4d(0.5, 1, 1.5, 2))
  check("plus", (w + w) == Vector4d(2, 4, 6, 8))
  check("minus", (w - Vector4d(1, 1, 1, 1)) == Vector4d(0, 1, 2, 3))
  check("not equal", w ~= Vector4d(1, 2, 3, 5))
  fails("number times vector", function() return 2 * w end)
  fails("value(4)", function() return w:value(4) end, "Vector4d:value: index 4 out of range 0..3")
  fails("value(-1)", function() return w:value(-1) end, "out of range 0..3")
  fails("divided by zero", function() return w / 0 end, "division by zero")
  fails("wrong argument type", function() return w:dot(3) end)
end

local function checkConstants()
  check("Trigger.Weapon", Trigger.Weapon == 0)
  check("Trigger.Armour", Trigger.Armour == 1)
  check("Trigger.Health", Trigger.Health == 2)
  check("Enumerations.Moving", Enumerations.Moving == 0)
  check("Enumerations.Waiting", Enumerations.Waiting == 5)
  check("Enumerations.Dying", Enumerations.Dying == 3)
  check("Enumerations.Chaingun", Enumerations.Chaingun == 0)
  check("Enumerations.RocketLuncher", Enumerations.RocketLuncher == 2)
  check("Enumerations.Shotgun", Enumerations.Shotgun == 3)
  check("Enumerations.WeaponSize", Enumerations.WeaponSize == 4)
  check("ObjectInfo has no constructor", not pcall(function() return ObjectInfo() end))
end

-- Actors of the test: me (team 1) at (10, 80), mate (team 65537) at (20, 80), foe (team 2) at
-- (90, 80), hidden (team 2) behind the wall at (60, 40).
local function checkKnowledge(k)
  check("getName", k:getName() == "me")
  check("getTeam", k:getTeam() == 1)
  check("getHealth", k:getHealth() == 100)
  check("getArmour", k:getArmour() == 0)
  check("getWeaponType", k:getWeaponType() == Enumerations.Chaingun)
  check("getAmmo", k:getAmmo(Enumerations.Chaingun) == 50 and k:getAmmo(Enumerations.Railgun) == 3)
  check("isLoaded", k:isLoaded(Enumerations.Shotgun) == false)
  fails("getAmmo(WeaponSize)", function() return k:getAmmo(Enumerations.WeaponSize) end,
        "ActorKnowledge:getAmmo: weapon 4 out of range 0..3")
  fails("isLoaded(-1)", function() return k:isLoaded(-1) end, "ActorKnowledge:isLoaded")
  -- A weapon may be anything Lua takes for a number, a numeric string included.
  for _, w in ipairs({"0", "1", " 2 ", "0x3", "1.9", "3e0"}) do
    local n = math.floor(tonumber(w))
    check("getAmmo('" .. w .. "')", k:getAmmo(w) == k:getAmmo(n))
    check("isLoaded('" .. w .. "')", k:isLoaded(w) == k:isLoaded(n))
  end
  check("getAmmo('1')", k:getAmmo("1") == 3)
  fails("getAmmo('4')", function() return k:getAmmo("4") end,
        "ActorKnowledge:getAmmo: weapon 4 out of range 0..3")
  fails("isLoaded('-1')", function() return k:isLoaded("-1") end,
        "ActorKnowledge:isLoaded: weapon -1 out of range 0..3")
  -- What Lua does not take for a number fits no signature.
  for _, bad in ipairs({"rocket", "", "2x", true}) do
    fails("getAmmo(" .. tostring(bad) .. ")", function() return k:getAmmo(bad) end)
    fails("isLoaded(" .. tostring(bad) .. ")", function() return k:isLoaded(bad) end)
  end
  fails("getAmmo()", function() return k:getAmmo() end)
  check("isMoving", k:isMoving() == false)
  check("getPosition", k:getPosition() == Vector4d(10, 80, 0, 0))
  check("getDirection", near(k:getDirection():length(), 1))
  check("getLongDestination", k:getLongDestination() == Vector4d(10, 80, 0, 0))
  check("getShortDestination", k:getShortDestination() == Vector4d(10, 80, 0, 0))
  check("getEstimatedTimeToReach",
        k:getEstimatedTimeToReach(Vector4d(0, 0, 0, 0), Vector4d(10, 0, 0, 0)) == 30)
  local self = k:getSelf()
  check("getSelf", self:getName() == "me" and self:getHealth() == 100 and self:getTeam() == 1)

  local friends = k:getSeenFriends()
  check("one friend in sight", friends:size() == 1)
  check("the friend", friends:at(0):getName() == "mate" and friends:at(0):getTeam() == 1)
  local foes = k:getSeenFoes()
  check("one foe in sight", foes:size() == 1)
  local foe = foes:at(0)
  check("the foe", foe:getName() == "foe" and foe:getTeam() == 2 and foe:getHealth() == 100)
  check("the foe's position", foe:getPosition() == Vector4d(90, 80, 0, 0))
  check("the foe's weapon", foe:getWeaponType() == Enumerations.Chaingun)
  fails("at past the end", function() return foes:at(1) end,
        "vectorOfActorInfo:at: index 1 out of range 0..0")
  -- An element taken from a list stays valid when the list is gone.
  foes = nil
  collectgarbage()
  check("element outlives its list", foe:getName() == "foe")
end

local function checkNavigation(nav)
  check("getNumberOfPoints", nav:getNumberOfPoints() == 3)
  check("getNodePosition", nav:getNodePosition(2) == Vector4d(90, 10, 0, 0))
  fails("getNodePosition(3)", function() return nav:getNodePosition(3) end,
        "Navigation:getNodePosition: index 3 out of range 0..2")
  local way = nav:searchWay(Vector4d(12, 12, 0, 0), Vector4d(88, 12, 0, 0))
  check("searchWay size", way:size() == 3)
  check("searchWay goal first", way:at(0) == 2 and way:at(1) == 1 and way:at(2) == 0)
  fails("vectorOfInt at(3)", function() return way:at(3) end, "vectorOfInt:at: index 3")
  -- A point on the wall sees no waypoint: no path.
  local none = nav:searchWay(Vector4d(50, 45, 0, 0), Vector4d(88, 12, 0, 0))
  check("searchWay without a path", none:size() == 0)
  fails("at on an empty list", function() return none:at(0) end,
        "vectorOfInt:at: index 0 out of range (there are none)")
  check("wall ray", nav:anyRayCrateColision(Vector4d(20, 0, 0, 0), Vector4d(40, 40, 0, 0)))
  check("free ray", not nav:anyRayCrateColision(Vector4d(20, 0, 0, 0), Vector4d(40, 70, 0, 0)))
  check("getNumberOfSpawnPoints", nav:getNumberOfSpawnPoints() == 1)
  check("getSpawnPoint", nav:getSpawnPoint(0) == Vector4d(5, 95, 0, 0))
  fails("getSpawnPoint(1)", function() return nav:getSpawnPoint(1) end,
        "Navigation:getSpawnPoint: index 1 out of range 0..0")
  check("getNumberOfTriggers", nav:getNumberOfTriggers() == 3)
  local types = {}
  for i = 0, nav:getNumberOfTriggers() - 1 do
    types[#types + 1] = nav:getTrigger(i):getType()
  end
  check("pack kinds", types[1] == Trigger.Health and types[2] == Trigger.Armour
                      and types[3] == Trigger.Weapon)
  local pack = nav:getTrigger(0)
  check("pack isActive", pack:isActive() == true)
  check("pack getPosition", pack:getPosition() == Vector4d(30, 60, 0, 0))
  check("pack getBoundingRadius", pack:getBoundingRadius() > 0)
  fails("getTrigger(3)", function() return nav:getTrigger(3) end,
        "Navigation:getTrigger: index 3 out of range 0..2")
end

local function checkActorInfo()
  local info = ActorInfo()
  check("ActorInfo() name", info:getName() == "")
  check("ActorInfo() position", info:getPosition() == Vector4d(0, 0, 0, 0))
  check("ActorInfo() direction", info:getDirection() == Vector4d(0, 0, 0, 0))
  info:setPosition(Vector4d(1, 2, 0, 0))
  info:setDirection(Vector4d(0, 1, 0, 0))
  info:setHealth(7)
  info:setTeam(65538)
  info:setWeaponType(Enumerations.Shotgun)
  check("setPosition", info:getPosition() == Vector4d(1, 2, 0, 0))
  check("setDirection", info:getDirection() == Vector4d(0, 1, 0, 0))
  check("setHealth", info:getHealth() == 7)
  check("setTeam cuts to 16 bits", info:getTeam() == 2)
  check("setWeaponType", info:getWeaponType() == Enumerations.Shotgun)
  fails("setWeaponType(9)", function() info:setWeaponType(9) end,
        "ActorInfo:setWeaponType: weapon 9 out of range 0..3")
  info:setWeaponType("1.9")
  check("setWeaponType('1.9')", info:getWeaponType() == Enumerations.Railgun)
  fails("setWeaponType('9')", function() info:setWeaponType("9") end,
        "ActorInfo:setWeaponType: weapon 9 out of range 0..3")
  fails("setWeaponType('nine')", function() info:setWeaponType("nine") end)
end

-- The engine has more than scripts may reach: none of it is bound.
local function checkHidden(agent, knowledge)
  for _, name in ipairs({"PlayerAgent", "AbstractAgent", "MouseAgent", "Entity", "Actor", "Game",
                         "GameFactory", "Configuration", "RandomGenerator", "Wall", "HealthPack",
                         "ArmourPack", "WeaponPack", "CustomShell"}) do
    check("no global " .. name, _G[name] == nil)
  end
  for _, name in ipairs({"start", "whatToDoNow", "whatToDo", "onStart"}) do
    check("no LuaAgent:" .. name, agent[name] == nil)
  end
  for _, name in ipairs({"getSeenActors", "getActor", "updateSpotting"}) do
    check("no ActorKnowledge:" .. name, knowledge[name] == nil)
  end
  local info = ActorInfo()
  check("no ActorInfo:getArmour", info.getArmour == nil and info.setArmour == nil)
  local pack = knowledge:getNavigation():getTrigger(0)
  check("no Trigger:getDirection", pack.getDirection == nil and pack.isValid == nil)
  local v = Vector4d(1, 2, 0, 0)
  check("no Vector4d:rotateZ", v.rotateZ == nil)
  fails("Vector4d <", function() return v < Vector4d(2, 2, 0, 0) end)
  fails("unary minus", function() return -v end)
  -- An operator that a class lacks raises, on whichever side its instance stands.
  for _, case in ipairs({
      {"v < 1", function() return v < 1 end, "class Vector4d: no __lt operator defined."},
      {"1 < v", function() return 1 < v end, "class Vector4d: no __lt operator defined."},
      {"'a' .. v", function() return "a" .. v end, "class Vector4d: no __concat operator defined."},
      {"2 ^ v", function() return 2 ^ v end, "class Vector4d: no __pow operator defined."},
      {"{} <= agent", function() return {} <= agent end, "class LuaAgent: no __le operator defined."},
      {"#agent", function() return #agent end, "class LuaAgent: no __len operator defined."},
      {"agent()", function() return agent() end, "class LuaAgent: no __call operator defined."},
      {"1 + v", function() return 1 + v end, "No matching overload found"}}) do
    fails(case[1], case[2], case[3])
  end
  check("v + v", (v + v) == Vector4d(2, 4, 0, 0))
end

function interfaceonStart(agent, knowledge, time)
  startTime = time
  checkHidden(agent, knowledge)
  checkVector4d()
  checkConstants()
  checkKnowledge(knowledge)
  checkNavigation(knowledge:getNavigation())
  checkActorInfo()
  local r = agent:randomDouble()
  check("randomDouble", r >= 0 and r <= 1)
  fails("selectWeapon(4)", function() agent:selectWeapon(4) end,
        "LuaAgent:selectWeapon: weapon 4 out of range 0..3")
  fails("selectWeapon('4')", function() agent:selectWeapon("4") end,
        "LuaAgent:selectWeapon: weapon 4 out of range 0..3")
  fails("selectWeapon('rocket')", function() agent:selectWeapon("rocket") end)
  fails("shootAt with a vector", function() agent:shootAt(Vector4d(1, 1, 0, 0)) end)
  -- Kept for the decisions that follow.
  keptAgent = agent
  keptKnowledge = knowledge
  agent:reload()
  startCompleted = "yes"
end

function interfacewhatTo(agent, knowledge, time)
  decisions = decisions + 1
  check("the kept knowledge", keptKnowledge:getName() == "me")
  if decisions == 1 then
    -- The reload chosen in the start is handed over.
    return
  end
  if decisions == 2 then
    local target = ActorInfo()
    target:setPosition(Vector4d(10, 10, 0, 0))
    keptAgent:shootAt(target)
  end
end
