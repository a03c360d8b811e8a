-- Walkers cross the map to a goal on the far side of the wall; sentries stay put. Everyone
-- prints the first time it sees each other actor.
local goals = {
  red = Vector4d(180, 60, 0, 0),
  blue = Vector4d(20, 40, 0, 0),
}
local seen = {}
local arrived = {}

local function report(knowledge)
  local me = knowledge:getName()
  local function note(list, kind)
    for i = 0, list:size() - 1 do
      local other = list:at(i):getName()
      if not seen[me .. " " .. other] then
        seen[me .. " " .. other] = true
        print(me .. " sees " .. kind .. " " .. other)
      end
    end
  end
  note(knowledge:getSeenFriends(), "friend")
  note(knowledge:getSeenFoes(), "foe")
end

function walkeronStart(agent, knowledge, time)
  local me = knowledge:getName()
  local goal = goals[me]
  if goal then
    local way = knowledge:getNavigation():searchWay(knowledge:getPosition(), goal)
    local nodes = {}
    for i = 0, way:size() - 1 do
      nodes[#nodes + 1] = tostring(way:at(i))
    end
    print(me .. " plans " .. table.concat(nodes, " "))
    agent:moveTo(goal)
  end
end

function walkerwhatTo(agent, knowledge, time)
  report(knowledge)
  local me = knowledge:getName()
  local goal = goals[me]
  if goal and not arrived[me] and (knowledge:getPosition() - goal):length() < 2 then
    arrived[me] = true
    print(me .. " arrived")
  end
end
