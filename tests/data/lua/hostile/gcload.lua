-- Finalizers that raise, left by the main chunk to an eager collector. The callbacks are
-- empty: the collector runs the finalizers while the team's next script loads or while the
-- engine looks a callback up and passes it its arguments.
collectgarbage("setpause", 100)
collectgarbage("setstepmul", 1000)
for i = 1, 300 do
  setmetatable({}, { __gc = function() error("boom") end })
end
function gcloadonStart(agent, knowledge, time) end
function gcloadwhatTo(agent, knowledge, time) end
