-- The strict-globals idiom: reading an undefined global raises. The bot has no start callback,
-- so even looking the callback up raises.
setmetatable(_G, { __index = function(_, name) error("undefined global " .. tostring(name), 2) end })
function strictwhatTo(agent, knowledge, time) agent:wait() end
