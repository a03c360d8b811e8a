-- rocketeer.lua: fires rockets into groups of foes.
--
-- Shows: the rocket launcher, whose rocket explodes at its aim point and hurts
-- everybody within 50 units that no wall shields, the shooter and team-mates too,
-- so the bot looks at the distance to itself and to its friends before it fires;
-- aiming at a point of its own choice with shootAtPoint; and walking a path of
-- waypoints by hand with searchWay and getNodePosition.

-- The shared library, loaded once per Lua state (the bots of a team share one).
if not package.path:find("bots/lib/?.lua", 1, true) then
    package.path = "bots/lib/?.lua;" .. package.path
end
local tactics = require("tactics")
local W = Enumerations

local BLAST = 50 -- the explosion's radius
-- Without a safe rocket: the shotgun up close, else the chaingun first; no rockets.
local STYLE = { order = { W.Chaingun, W.Railgun, W.Shotgun }, shotgunWithin = 60 }
local memory = {}

-- Where a rocket does the most good: at the foe with the most foes within the blast
-- (itself included), the first of the list among equals. Comparing every pair of foes
-- grows with the square of their number, so the foes are taken in order of x, and a
-- foe is compared only with those less than BLAST further along in x: the rest are out
-- of reach anyway.
local function blastPoint(foes)
    local xs, ys = tactics.positions(foes)
    local byX, counts = {}, {}
    for i = 1, #xs do
        byX[i], counts[i] = i, 1
    end
    table.sort(byX, function(a, b) return xs[a] < xs[b] end)
    for k = 1, #byX do
        local i = byX[k]
        for m = k + 1, #byX do
            local j = byX[m]
            local dx = xs[j] - xs[i]
            if dx >= BLAST then
                break
            end
            local dy = ys[j] - ys[i]
            -- The same test as a length below BLAST, without the square root.
            if dx * dx + dy * dy < BLAST * BLAST then
                counts[i], counts[j] = counts[i] + 1, counts[j] + 1
            end
        end
    end
    local best, bestCount = nil, -1
    for i = 1, #counts do
        if counts[i] > bestCount then
            best, bestCount = i, counts[i]
        end
    end
    return best and foes:at(best - 1):getPosition()
end

-- No rocket where it would catch the shooter or a team-mate.
local function safeToBlast(knowledge, point, friends)
    local x, y = point:value(0), point:value(1)
    local here = knowledge:getPosition()
    if tactics.length(x - here:value(0), y - here:value(1)) < BLAST + 15 then
        return false
    end
    local xs, ys = tactics.positions(friends)
    for i = 1, #xs do
        if tactics.length(xs[i] - x, ys[i] - y) < BLAST + 10 then
            return false
        end
    end
    return true
end

-- A path lists waypoint indices from the goal's end to the start's, so it is read
-- backwards. (moveTo finds and walks paths by itself; walking one by hand lets a
-- bot choose its own route.)
local function planPath(knowledge, mem, goal)
    local navigation = knowledge:getNavigation()
    local way = navigation:searchWay(knowledge:getPosition(), goal)
    mem.path = {}
    for i = way:size() - 1, 0, -1 do
        table.insert(mem.path, navigation:getNodePosition(way:at(i)))
    end
    table.insert(mem.path, goal)
    mem.finalGoal = goal
end

-- Walks the planned path one waypoint at a time; false when it is done or stuck.
local function followPath(agent, knowledge, mem, time)
    while #mem.path > 0 and (knowledge:getPosition() - mem.path[1]):length() < 3 do
        table.remove(mem.path, 1)
    end
    if #mem.path == 0 then
        return false
    end
    if not (mem.goal == mem.path[1]) then
        tactics.goTo(agent, mem, mem.path[1], time)
    end
    return tactics.keepWalking(agent, knowledge, mem, time)
end

function rocketeeronStart(agent, knowledge, time)
    local mem = tactics.newMemory(knowledge, time)
    mem.path = {}
    memory[knowledge:getName()] = mem
end

function rocketeerwhatTo(agent, knowledge, time)
    tactics.decide(time)
    local mem = memory[knowledge:getName()]
    local here = knowledge:getPosition()
    local foes = knowledge:getSeenFoes()
    local foe, distance = tactics.nearest(foes, here)

    if foe == nil then
        tactics.noFoeInSight(mem)
        if followPath(agent, knowledge, mem, time) then
            return
        end
        -- Plan a walk to a spawn point now and then (foes come back there when
        -- respawns are on), else to where the team's search goes on.
        local navigation = knowledge:getNavigation()
        local goal
        local spawn = agent:randomDouble() < 0.2 and
            tactics.pick(agent, navigation:getNumberOfSpawnPoints())
        if spawn then
            goal = navigation:getSpawnPoint(spawn)
        else
            goal = tactics.searchGoal(agent, knowledge, mem.finalGoal, time)
        end
        if goal == nil then
            return -- nowhere to go: a map without waypoints
        end
        planPath(knowledge, mem, goal)
        followPath(agent, knowledge, mem, time)
        return
    end
    tactics.foeSeen(foe, time)
    mem.path = {}

    -- One list of friends for both checks: its positions are read once.
    local friends = knowledge:getSeenFriends()
    local point = blastPoint(foes)
    local rocket = tactics.canFire(knowledge, W.RocketLuncher) and
        safeToBlast(knowledge, point, friends)
    local weapon = W.RocketLuncher
    if not rocket then
        weapon = tactics.weaponFor(knowledge, distance, STYLE)
    end
    -- Nothing left to fire: off to a weapon pack; another weapon in hand: select it.
    if not tactics.arm(agent, knowledge, mem, weapon, time) then
        return
    end
    local aim = rocket and point or foe:getPosition()
    if tactics.lineOfFireBlocked(agent, knowledge, mem, aim, not knowledge:isMoving(), time,
                                 friends) then
        return
    end
    tactics.standStill(agent, knowledge, mem, time)
    if not tactics.ready(agent, mem, time) then
        return
    end
    if rocket then
        agent:shootAtPoint(point)
    else
        agent:shootAt(foe)
    end
end
