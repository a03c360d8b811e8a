-- sniper.lua: stands still and picks foes off with the railgun.
--
-- Shows: selectWeapon with the railgun (a hit takes 100 health, but every shot is
-- followed by a three-second reload and the reserve is small), falling back on
-- other weapons when it is empty, keeping team-mates out of the line of fire
-- (getSeenFriends), reading a foe's weapon from its snapshot, and fetching weapon
-- packs from the navigation graph's list of packs.

local tactics = dofile("bots/lib/tactics.lua")
local W = Enumerations

local memory = {}

local function weaponFor(knowledge, distance)
    if distance < 60 and tactics.canFire(knowledge, W.Shotgun) then
        -- Too close for a slow railgun duel.
        return W.Shotgun
    end
    local weapon = tactics.firstLoaded(knowledge, { W.Railgun, W.Chaingun, W.Shotgun })
    if weapon == nil and distance > 70 and tactics.canFire(knowledge, W.RocketLuncher) then
        weapon = W.RocketLuncher
    end
    return weapon
end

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
            tactics.goTo(agent, mem, tactics.searchGoal(agent, knowledge, mem.goal, time), time)
        end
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
    if tactics.friendInTheWay(knowledge, foe:getPosition()) then
        if not knowledge:isMoving() then
            tactics.sidestep(agent, knowledge, mem, foe:getPosition(), time)
        end
        return
    end
    -- A sniper stands to shoot.
    tactics.standStill(agent, knowledge, mem, time)
    if tactics.ready(agent, mem, time) then
        agent:shootAt(foe)
    end
end
