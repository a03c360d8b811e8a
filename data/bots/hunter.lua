-- hunter.lua: a chaingun fighter that runs the other team down.
--
-- The basics every bot needs. The engine calls two global functions named after
-- the script's file: hunteronStart when the actor is placed (and after each
-- respawn) and hunterwhatTo whenever it wants a decision. It wants one only while
-- the actor waits. Walking is no action: moveTo takes effect at once and the actor
-- goes on waiting, so hunterwhatTo is called again at the next tick. Shooting,
-- reloading and changing weapon are actions: the actor is busy with them, and the
-- bot is asked again when they are over. Of several choices made in one call
-- (selectWeapon, shootAt, reload, wait) only the last one counts.

-- The shared library, loaded once per Lua state (the bots of a team share one).
if not package.path:find("bots/lib/?.lua", 1, true) then
    package.path = "bots/lib/?.lua;" .. package.path
end
local tactics = require("tactics")
local W = Enumerations -- W.Chaingun, W.Railgun, W.RocketLuncher, W.Shotgun

-- All scripts of one team share one Lua state: keep each actor's memory under its
-- name, since two actors of a team may run this same script.
local memory = {}

-- How the hunter picks its weapon (see tactics.weaponFor): the shotgun up close, else
-- the chaingun first; rockets only at foes further than 70 units, since a rocket
-- nearer would hurt the shooter as well.
local STYLE = { order = { W.Chaingun, W.Shotgun, W.Railgun },
                shotgunWithin = 40, rocketsBeyond = 70 }

function hunteronStart(agent, knowledge, time)
    memory[knowledge:getName()] = tactics.newMemory(knowledge, time)
end

function hunterwhatTo(agent, knowledge, time)
    tactics.decide(time)
    local mem = memory[knowledge:getName()]
    local here = knowledge:getPosition()
    local foe, distance = tactics.nearest(knowledge:getSeenFoes(), here)
    if foe == nil then
        tactics.noFoeInSight(mem)
        tactics.hunt(agent, knowledge, mem, time)
        return
    end
    tactics.foeSeen(foe, time)

    -- Out of ammunition, tactics.arm walks to the quickest weapon pack; with another
    -- weapon in hand it calls agent:selectWeapon, an action of its own.
    local weapon = tactics.weaponFor(knowledge, distance, STYLE)
    if not tactics.arm(agent, knowledge, mem, weapon, time) then
        return
    end
    -- Close in on a far foe, shooting on the way (the actor walks on while its
    -- shot action runs); stand still to shoot at one that is near.
    local near = distance <= 90
    if near then
        tactics.standStill(agent, knowledge, mem, time)
    else
        tactics.chase(agent, knowledge, mem, foe:getPosition(), 20, time)
    end
    -- Shells hit team-mates too: hold fire while one is in the way, and step aside
    -- when standing.
    if tactics.lineOfFireBlocked(agent, knowledge, mem, foe:getPosition(), near, time) then
        return
    end
    if tactics.ready(agent, mem, time) then
        agent:shootAt(foe)
    end
end
