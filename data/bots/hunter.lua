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

local tactics = dofile("bots/lib/tactics.lua")
local W = Enumerations -- W.Chaingun, W.Railgun, W.RocketLuncher, W.Shotgun

-- All scripts of one team share one Lua state: keep each actor's memory under its
-- name, since two actors of a team may run this same script.
local memory = {}

local function weaponFor(knowledge, distance)
    if distance < 40 and tactics.canFire(knowledge, W.Shotgun) then
        return W.Shotgun
    end
    local weapon = tactics.firstLoaded(knowledge, { W.Chaingun, W.Shotgun, W.Railgun })
    -- A rocket this close would hurt the shooter as well.
    if weapon == nil and distance > 70 and tactics.canFire(knowledge, W.RocketLuncher) then
        weapon = W.RocketLuncher
    end
    return weapon
end

function hunteronStart(agent, knowledge, time)
    memory[knowledge:getName()] = tactics.newMemory(knowledge, time)
end

function hunterwhatTo(agent, knowledge, time)
    local mem = memory[knowledge:getName()]
    local here = knowledge:getPosition()
    local foe, distance = tactics.nearest(knowledge:getSeenFoes(), here)
    if foe == nil then
        tactics.noFoeInSight(mem)
        tactics.hunt(agent, knowledge, mem, time)
        return
    end
    tactics.foeSeen(foe, time)

    local weapon = weaponFor(knowledge, distance)
    if weapon == nil then
        -- Out of ammunition: off to the weapon pack that is quickest to reach.
        local pack = tactics.quickestPack(knowledge, { [Trigger.Weapon] = true })
        if pack ~= nil and not (pack == mem.goal) then
            tactics.goTo(agent, mem, pack, time)
        end
        tactics.keepWalking(agent, knowledge, mem, time)
        return
    end
    if knowledge:getWeaponType() ~= weapon then
        agent:selectWeapon(weapon)
        return
    end
    -- Close in on a far foe, shooting on the way (the actor walks on while its
    -- shot action runs); stand still to shoot at one that is near.
    if distance > 90 then
        if (foe:getPosition() - mem.goal):length() > 20 or not knowledge:isMoving() then
            tactics.goTo(agent, mem, foe:getPosition(), time)
        end
    else
        tactics.standStill(agent, knowledge, mem, time)
    end
    if tactics.friendInTheWay(knowledge, foe:getPosition()) then
        if distance <= 90 then
            tactics.sidestep(agent, knowledge, mem, foe:getPosition(), time)
        end
        return
    end
    if tactics.ready(agent, mem, time) then
        agent:shootAt(foe)
    end
end
