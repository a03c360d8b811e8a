-- scavenger.lua: keeps with its team, fights with the shotgun, lives on packs.
--
-- Shows: the shotgun (ten pellets a shot: deadly up close, spread wide far off),
-- reading the packs of the map (getNumberOfTriggers, getTrigger, getType,
-- isActive, getPosition) to heal when hurt, estimating walking times with
-- getEstimatedTimeToReach, and following team-mates with getSeenFriends.

-- The shared library, loaded once per Lua state (the bots of a team share one).
if not package.path:find("bots/lib/?.lua", 1, true) then
    package.path = "bots/lib/?.lua;" .. package.path
end
local tactics = require("tactics")
local W = Enumerations

local HEALING = { [Trigger.Health] = true, [Trigger.Armour] = true }
local memory = {}

-- The shotgun whenever the foe is nearer than 70 units, else the chaingun first;
-- rockets only when all else is empty.
local STYLE = { order = { W.Chaingun, W.Railgun, W.Shotgun },
                shotgunWithin = 70, rocketsBeyond = 70 }

function scavengeronStart(agent, knowledge, time)
    memory[knowledge:getName()] = tactics.newMemory(knowledge, time)
end

function scavengerwhatTo(agent, knowledge, time)
    tactics.decide(time)
    local mem = memory[knowledge:getName()]
    local here = knowledge:getPosition()
    local foe, distance = tactics.nearest(knowledge:getSeenFoes(), here)

    -- Badly hurt: fetch health or armour if some lies within five seconds' walk.
    -- The actor goes on shooting on the way, since walking goes on during a shot.
    local healing = false
    if knowledge:getHealth() < 50 then
        local pack, ticks = tactics.quickestPack(knowledge, HEALING)
        if pack ~= nil and ticks < 150 then
            healing = true
            tactics.walkToPack(agent, knowledge, mem, pack, time)
        end
    end

    if foe == nil then
        tactics.noFoeInSight(mem)
        if healing then
            return
        end
        if tactics.keepWalking(agent, knowledge, mem, time) then
            return
        end
        -- Keep near the nearest team-mate in sight, 20 units on this side of it.
        local friend, friendDistance = tactics.nearest(knowledge:getSeenFriends(), here)
        if friend ~= nil and friendDistance > 40 then
            local back = (here - friend:getPosition()):normal() * 20
            tactics.goTo(agent, mem, friend:getPosition() + back, time)
            return
        end
        tactics.hunt(agent, knowledge, mem, time)
        return
    end
    tactics.foeSeen(foe, time)

    local weapon = tactics.weaponFor(knowledge, distance, STYLE)
    if not tactics.arm(agent, knowledge, mem, weapon, time) then
        return
    end
    -- The shotgun wants to be close: charge a foe that is far off, else stand.
    if not healing then
        if weapon == W.Shotgun and distance > 40 then
            tactics.chase(agent, knowledge, mem, foe:getPosition(), 15, time)
        else
            tactics.standStill(agent, knowledge, mem, time)
        end
    end
    -- A team-mate in the line of fire: hold fire (the scavenger does not step aside).
    if tactics.lineOfFireBlocked(agent, knowledge, mem, foe:getPosition(), false, time) then
        return
    end
    if tactics.ready(agent, mem, time) then
        agent:shootAt(foe)
    end
end
