-- Found by the script fuzzer: errors caught at every level of an endless recursion take Lua
-- time that grows with the square of the depth (the fuzzer bounds the depth).
local function fails(f)
  pcall(f)
  fails(f)
end
function botonStart(agent, knowledge)
  fails(function() return nothing.here end)
end
function botwhatTo(agent) end
