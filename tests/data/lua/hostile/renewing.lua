-- A finalizer that leaves a new object like its own behind and raises, so that every collection
-- runs it again, beside a million tables that make each collection slow.
local setmetatable, error = setmetatable, error
local mt = {}
mt.__gc = function() setmetatable({}, mt); error("again") end
setmetatable({}, mt)
keep = {}
for i = 1, 1000000 do keep[i] = {} end

function renewingonStart() end
function renewingwhatTo(agent) agent:wait() end
