-- sniper.lua: stands still and picks foes off with the railgun.
--
-- Shows: selectWeapon with the railgun (a hit takes 100 health, but every shot is
-- followed by a three-second reload and the reserve is small), falling back on
-- other weapons when it is empty, keeping team-mates out of the line of fire
-- (getSeenFriends), reading a foe's weapon from its snapshot, and fetching weapon
-- packs from the navigation graph's list of packs.

-- The shared library, loaded once per Lua state (the bots of a team share one).
if not package.path:find("bots/lib/?.lua", 1, true) then
    package.path = "bots/lib/?.lua;" .. package.path
end
local tactics = require("tactics")
local W = Enumerations

local memory = {}

-- The railgun first; the shotgun at foes nearer than 60 units, too close for a slow
-- railgun duel; rockets only when all else is empty and the foe is far enough off.
local STYLE = { order = { W.Railgun, W.Chaingun, W.Shotgun },
                shotgunWithin = 60, rocketsBeyond = 70 }

-- The foe to shoot first: one holding a railgun is the most dangerous, else the
-- nearest.
local function pickTarget(foes, here)
    for i = 0, foes:size() - 1 do
        if foes:at(i):getWeaponType() == W.Railgun then
            return foes:at(i), (foes:at(i):getPosition() - here):length()
        end
    end
    return tactics.nearest(foes, here)
end

function sniperonStart(agent, knowledge, time)
    memory[knowledge:getName()] = tactics.newMemory(knowledge, time)
end

function sniperwhatTo(agent, knowledge, time)
    tactics.decide(time)
    local mem = memory[knowledge:getName()]
    local here = knowledge:getPosition()
    local foe, distance = pickTarget(knowledge:getSeenFoes(), here)

    if foe == nil then
        tactics.noFoeInSight(mem)
        if tactics.keepWalking(agent, knowledge, mem, time) then
            return
        end
        -- The railgun is empty: a weapon pack near by may hold railgun shots.
        local pack, ticks = tactics.quickestPack(knowledge, { [Trigger.Weapon] = true })
        if not tactics.canFire(knowledge, W.Railgun) and pack ~= nil and ticks < 450 then
            tactics.goTo(agent, mem, pack, time)
        else
            tactics.search(agent, knowledge, mem, time)
        end
        return
    end
    tactics.foeSeen(foe, time)

    -- tactics.arm selects the weapon (agent:selectWeapon) or, with nothing to fire,
    -- walks to a weapon pack; false while it is busy with that.
    local weapon = tactics.weaponFor(knowledge, distance, STYLE)
    if not tactics.arm(agent, knowledge, mem, weapon, time) then
        return
    end
    -- A team-mate in the line of fire: step aside, unless a step is under way.
    local stepAside = not knowledge:isMoving()
    if tactics.lineOfFireBlocked(agent, knowledge, mem, foe:getPosition(), stepAside, time) then
        return
    end
    -- A sniper stands to shoot.
    tactics.standStill(agent, knowledge, mem, time)
    if tactics.ready(agent, mem, time) then
        agent:shootAt(foe)
    end
end
