-- tactics.lua: helpers shared by the sample bots. A bot loads them with
--
--     if not package.path:find("bots/lib/?.lua", 1, true) then
--         package.path = "bots/lib/?.lua;" .. package.path
--     end
--     local tactics = require("tactics")
--
-- (paths are relative to the program's working directory). All scripts of one
-- team share one Lua state, and require runs this file once per state: the bots
-- of a team share one table, and the work cached here is done once per team.
-- Everything is local to the returned table, except the team's notes in the
-- global table teamNotes, which every bot of the team reads and writes on purpose.

local tactics = {}

teamNotes = teamNotes or {} -- lastSeen, lastSeenAt: where and when a team-mate last saw a foe

-- A shot needs a loaded weapon; the engine loads one from the reserve first.
function tactics.canFire(knowledge, weapon)
    return knowledge:isLoaded(weapon) or knowledge:getAmmo(weapon) > 0
end

-- The first weapon of the list that can fire, or nil.
function tactics.firstLoaded(knowledge, weapons)
    for _, weapon in ipairs(weapons) do
        if tactics.canFire(knowledge, weapon) then
            return weapon
        end
    end
    return nil
end

-- The weapon to fire at a foe this far off, or nil when none can fire. A style says
-- how the bot likes to fight:
--   shotgunWithin  the shotgun first at foes nearer than this
--   order          else the first of these that can fire
--   rocketsBeyond  with none of them, the rocket launcher at foes further than this
--                  (nearer, the blast would hurt the shooter); nil: no rockets
function tactics.weaponFor(knowledge, distance, style)
    if distance < style.shotgunWithin and tactics.canFire(knowledge, Enumerations.Shotgun) then
        return Enumerations.Shotgun
    end
    local weapon = tactics.firstLoaded(knowledge, style.order)
    if weapon == nil and style.rocketsBeyond ~= nil and distance > style.rocketsBeyond and
        tactics.canFire(knowledge, Enumerations.RocketLuncher) then
        weapon = Enumerations.RocketLuncher
    end
    return weapon
end

-- Each call into the engine (list:at, getPosition) and each vector operation makes a new
-- Lua object, which adds up in loops over long lists, and a decision is wanted every tick.
-- So the helpers read each position of a list once, as plain numbers, and work with those.

-- The team's bots see mostly the same fighters, and nobody moves while the bots decide:
-- the engine moves everybody between two decisions, so within one tick a fighter's position
-- is the same in every list of the team. So the first bot of the team to read a fighter's
-- position notes it under the fighter's name for the rest of the tick, and the others read
-- only the name (one call instead of three). tactics.decide starts a decision; without it
-- nothing is noted. Two fighters of one name would share one position for the tick, and a
-- list kept from an earlier tick would be read with this tick's positions: get lists afresh.
local tick, seenX, seenY = nil, {}, {}

-- Call first in every decision (base .. "whatTo"), with the callback's time.
function tactics.decide(time)
    if time ~= tick then
        tick, seenX, seenY = time, {}, {}
    end
end

-- The x and y of each actor of a list (getSeenFoes or getSeenFriends), in two Lua
-- arrays that count from 1 (the lists count from 0, like the engine's). A list is read
-- once: helpers handed the same list share the numbers.
local read = setmetatable({}, { __mode = "k" }) -- list -> { xs, ys }, forgotten with the list
function tactics.positions(list)
    local known = read[list]
    if known ~= nil then
        return known[1], known[2]
    end
    local xs, ys = {}, {}
    for i = 0, list:size() - 1 do
        local info = list:at(i)
        local name = tick ~= nil and info:getName() or nil
        local x, y
        if name ~= nil then
            x, y = seenX[name], seenY[name]
        end
        if x == nil then
            local position = info:getPosition()
            x, y = position:value(0), position:value(1)
            if name ~= nil then
                seenX[name], seenY[name] = x, y
            end
        end
        xs[i + 1], ys[i + 1] = x, y
    end
    read[list] = { xs, ys }
    return xs, ys
end

-- The length of (dx, dy), exactly as Vector4d's length gives it for a vector of the plane.
function tactics.length(dx, dy)
    local squared = dx * dx + dy * dy
    if squared == 0 then
        squared = 0.00001 -- as Vector4d does: a length is never zero
    end
    return math.sqrt(squared)
end

-- The nearest actor of a list (getSeenFoes or getSeenFriends) and its distance.
function tactics.nearest(list, position)
    local xs, ys = tactics.positions(list)
    local x, y = position:value(0), position:value(1)
    local best, bestDistance = nil, math.huge
    for i = 1, #xs do
        local distance = tactics.length(xs[i] - x, ys[i] - y)
        if distance < bestDistance then
            best, bestDistance = i, distance
        end
    end
    if best == nil then
        return nil, bestDistance
    end
    return list:at(best - 1), bestDistance
end

-- Each actor's memory: where it walks to, and since when it has not got further.
function tactics.newMemory(knowledge, time)
    local here = knowledge:getPosition()
    return { goal = here, lastPosition = here, since = time }
end

-- moveTo takes effect at once and follows the waypoints when a wall is in the way.
function tactics.goTo(agent, mem, goal, time)
    mem.goal, mem.since = goal, time
    agent:moveTo(goal)
end

-- Keeps walking to the goal. An actor that bumps into another one stops, so it
-- walks on when it stands; false once it has arrived or been stuck for 2 seconds.
function tactics.keepWalking(agent, knowledge, mem, time)
    local here = knowledge:getPosition()
    if (here - mem.goal):length() < 3 then
        return false
    end
    if (here - mem.lastPosition):length() > 1 then
        mem.lastPosition, mem.since = here, time
    elseif time - mem.since > 60 then
        return false
    end
    if not knowledge:isMoving() then
        agent:moveTo(mem.goal)
    end
    return true
end

-- Stopping takes a goal of its own: moveTo a point a hair away ends any walk,
-- where a stop of the move vector alone would go on to the next waypoint.
function tactics.standStill(agent, knowledge, mem, time)
    if knowledge:isMoving() then
        tactics.goTo(agent, mem, knowledge:getPosition() + Vector4d(0.01, 0, 0, 0), time)
    end
end

-- Shells hit whoever is in their way, team-mates too: is a friend near the line
-- from here to the target (or just beyond it)? friends: the getSeenFriends list, when
-- the bot holds it already.
function tactics.friendInTheWay(knowledge, target, friends)
    local here = knowledge:getPosition()
    local x, y = here:value(0), here:value(1)
    local lineX, lineY = target:value(0) - x, target:value(1) - y
    local length = tactics.length(lineX, lineY)
    local xs, ys = tactics.positions(friends or knowledge:getSeenFriends())
    for i = 1, #xs do
        local offsetX, offsetY = xs[i] - x, ys[i] - y
        local along = (offsetX * lineX + offsetY * lineY) / length
        if along > 0 and along < length + 10 then
            local share = along / length
            local across = tactics.length(offsetX - lineX * share, offsetY - lineY * share)
            if across < 8 then
                return true
            end
        end
    end
    return false
end

-- A step of 15 units to one side of the line of fire, where no wall is.
function tactics.sidestep(agent, knowledge, mem, target, time)
    local here = knowledge:getPosition()
    local line = (target - here):normal()
    local side = Vector4d(-line:value(1), line:value(0), 0, 0) * 15
    if agent:randomDouble() < 0.5 then
        side = side * -1
    end
    if not knowledge:getNavigation():anyRayCrateColision(side, here) then
        tactics.goTo(agent, mem, here + side, time)
    end
end

-- Walks after a target that moves. A new goal only when the target has got more
-- than slack units away from the old one, or the walk has ended: each moveTo plans
-- the way afresh.
function tactics.chase(agent, knowledge, mem, target, slack, time)
    if (target - mem.goal):length() > slack or not knowledge:isMoving() then
        tactics.goTo(agent, mem, target, time)
    end
end

-- True when a friend stands in the line of fire to the target, so the bot holds its
-- fire; with step it also steps aside to clear the line.
function tactics.lineOfFireBlocked(agent, knowledge, mem, target, step, time, friends)
    if not tactics.friendInTheWay(knowledge, target, friends) then
        return false
    end
    if step then
        tactics.sidestep(agent, knowledge, mem, target, time)
    end
    return true
end

-- Nobody reacts at once to a foe coming into view. The random moment of surprise
-- also keeps two fighters who see each other in the same tick from always firing
-- in the same tick and killing each other.
function tactics.ready(agent, mem, time)
    if mem.reactAt == nil then
        mem.reactAt = time + math.floor(agent:randomDouble() * 45)
    end
    return time >= mem.reactAt
end

function tactics.noFoeInSight(mem)
    mem.reactAt = nil
end

-- The active pack of one of the wanted kinds (a set such as {[Trigger.Health] =
-- true}) that is quickest to walk to, with the time in ticks (a straight-line
-- estimate). Scripts tell packs apart only by kind: a weapon pack does not say
-- which weapon it holds.
function tactics.quickestPack(knowledge, kinds)
    local navigation = knowledge:getNavigation()
    local here = knowledge:getPosition()
    local best, bestTime = nil, math.huge
    for i = 0, navigation:getNumberOfTriggers() - 1 do
        local pack = navigation:getTrigger(i)
        if kinds[pack:getType()] and pack:isActive() then
            local ticks = knowledge:getEstimatedTimeToReach(here, pack:getPosition())
            if ticks < bestTime then
                best, bestTime = pack:getPosition(), ticks
            end
        end
    end
    return best, bestTime
end

-- Walks on to a pack (nil: keeps to the walk under way); it may be the goal already.
function tactics.walkToPack(agent, knowledge, mem, pack, time)
    if pack ~= nil and not (pack == mem.goal) then
        tactics.goTo(agent, mem, pack, time)
    end
    tactics.keepWalking(agent, knowledge, mem, time)
end

-- Out of ammunition: off to the weapon pack that is quickest to reach.
function tactics.fetchWeapon(agent, knowledge, mem, time)
    tactics.walkToPack(agent, knowledge, mem,
        tactics.quickestPack(knowledge, { [Trigger.Weapon] = true }), time)
end

-- Gets the weapon (from weaponFor) ready: with none, fetches one; with another in
-- hand, selects it (an action: the bot is asked again once it is done). True when
-- the weapon is in hand and the bot may aim.
function tactics.arm(agent, knowledge, mem, weapon, time)
    if weapon == nil then
        tactics.fetchWeapon(agent, knowledge, mem, time)
        return false
    end
    if knowledge:getWeaponType() ~= weapon then
        agent:selectWeapon(weapon)
        return false
    end
    return true
end

-- An index from 0 to count - 1, each equally likely; nil when count is 0 (an
-- empty list). randomDouble can give 1 itself, which counts as the last index.
function tactics.pick(agent, count)
    if count < 1 then
        return nil
    end
    return math.min(count - 1, math.floor(agent:randomDouble() * count))
end

-- A random waypoint, or nil on a map without waypoints.
function tactics.randomWaypoint(agent, knowledge)
    local navigation = knowledge:getNavigation()
    local index = tactics.pick(agent, navigation:getNumberOfPoints())
    return index and navigation:getNodePosition(index)
end

-- A random waypoint hidden from here by a wall, if one of a few draws is: a foe
-- who is not in sight can only be somewhere out of sight. Nil without waypoints.
function tactics.hiddenWaypoint(agent, knowledge)
    local navigation = knowledge:getNavigation()
    local here = knowledge:getPosition()
    local node
    for _ = 1, 6 do
        node = tactics.randomWaypoint(agent, knowledge)
        if node == nil or navigation:anyRayCrateColision(node - here, here) then
            return node
        end
    end
    return node
end

-- The waypoints that see the most other waypoints, best first. Worked out once
-- per team (one Lua state, one copy of this library): a few hundred ray tests.
local lookouts = nil
function tactics.lookouts(knowledge)
    if lookouts == nil then
        local navigation = knowledge:getNavigation()
        local count = navigation:getNumberOfPoints()
        local seen = {}
        for i = 0, count - 1 do
            local here = navigation:getNodePosition(i)
            seen[i] = 0
            for j = 0, count - 1 do
                local there = navigation:getNodePosition(j)
                if i ~= j and not navigation:anyRayCrateColision(there - here, here) then
                    seen[i] = seen[i] + 1
                end
            end
        end
        lookouts = {}
        for i = 0, count - 1 do
            table.insert(lookouts, i)
        end
        table.sort(lookouts, function(a, b) return seen[a] > seen[b] end)
    end
    return lookouts
end

-- Remembers a sighting for the whole team.
function tactics.foeSeen(foe, time)
    teamNotes.lastSeen, teamNotes.lastSeenAt = foe:getPosition(), time
end

-- Where to look for foes: where the team last saw one, unless this actor has
-- just been there; else a waypoint out of sight. When the team has seen nobody
-- for ten seconds, the foes hide well: look out from the waypoints that see most.
-- Nil when there is nowhere to go (a map without waypoints).
function tactics.searchGoal(agent, knowledge, previousGoal, time)
    local lastSeen = teamNotes.lastSeen
    if lastSeen ~= nil and not (lastSeen == previousGoal) then
        return lastSeen
    end
    -- Been there (or cannot get there) and nobody about: forget it.
    teamNotes.lastSeen = nil
    if time - (teamNotes.lastSeenAt or 0) > 300 then
        local best = tactics.lookouts(knowledge)
        local pick = tactics.pick(agent, math.min(3, #best))
        if pick ~= nil then
            return knowledge:getNavigation():getNodePosition(best[1 + pick])
        end
    end
    return tactics.hiddenWaypoint(agent, knowledge)
end

-- Off to where the search goes on; stays put when there is nowhere to go.
function tactics.search(agent, knowledge, mem, time)
    local goal = tactics.searchGoal(agent, knowledge, mem.goal, time)
    if goal ~= nil then
        tactics.goTo(agent, mem, goal, time)
    end
end

-- With nobody in sight: on to the goal, or on to a new one.
function tactics.hunt(agent, knowledge, mem, time)
    if not tactics.keepWalking(agent, knowledge, mem, time) then
        tactics.search(agent, knowledge, mem, time)
    end
end

return tactics
