-- Finalizers that raise, run by an eager collector at any allocation: inside the callbacks and
-- while the engine passes their arguments.
function gcboomonStart(agent, knowledge, time)
  collectgarbage("setpause", 100)
  collectgarbage("setstepmul", 1000)
end

function gcboomwhatTo(agent, knowledge, time)
  for i = 1, 300 do
    setmetatable({}, { __gc = function() error("boom") end })
    knowledge:getSeenFoes()
    knowledge:getPosition()
  end
end
