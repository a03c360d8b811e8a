-- scavenger.lua: keeps with its team, fights with the shotgun, lives on packs.
--
-- Shows: the shotgun (ten pellets a shot: deadly up close, spread wide far off),
-- reading the packs of the map (getNumberOfTriggers, getTrigger, getType,
-- isActive, getPosition) to heal when hurt, estimating walking times with
-- getEstimatedTimeToReach, and following team-mates with getSeenFriends.

local tactics = dofile("bots/lib/tactics.lua")
local W = Enumerations

local HEALING = { [Trigger.Health] = true, [Trigger.Armour] = true }
local memory = {}

local function weaponFor(knowledge, distance)
    if distance < 70 and tactics.canFire(knowledge, W.Shotgun) then
        return W.Shotgun
    end
    local weapon = tactics.firstLoaded(knowledge, { W.Chaingun, W.Railgun, W.Shotgun })
    if weapon == nil and distance > 70 and tactics.canFire(knowledge, W.RocketLuncher) then
        weapon = W.RocketLuncher
    end
    return weapon
end

function scavengeronStart(agent, knowledge, time)
    memory[knowledge:getName()] = tactics.newMemory(knowledge, time)
end

function scavengerwhatTo(agent, knowledge, time)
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
            if not (pack == mem.goal) then
                tactics.goTo(agent, mem, pack, time)
            end
            tactics.keepWalking(agent, knowledge, mem, time)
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

    local weapon = weaponFor(knowledge, distance)
    if weapon == nil then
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
    -- The shotgun wants to be close: charge a foe that is far off, else stand.
    if not healing then
        if weapon == W.Shotgun and distance > 40 then
            if (foe:getPosition() - mem.goal):length() > 15 or not knowledge:isMoving() then
                tactics.goTo(agent, mem, foe:getPosition(), time)
            end
        else
            tactics.standStill(agent, knowledge, mem, time)
        end
    end
    if tactics.friendInTheWay(knowledge, foe:getPosition()) then
        return
    end
    if tactics.ready(agent, mem, time) then
        agent:shootAt(foe)
    end
end
