-- Found by the script fuzzer: an operator that the class lacks, with the instance on the right
-- (1 < v), aborted the program in the binding library.
function botonStart(agent, knowledge)
  local v = Vector4d(1, 2, 3, 4)
  for _, f in ipairs({
    function() return v < 1 end, function() return 1 < v end, function() return "a" .. v end,
    function() return 2 ^ v end, function() return {} <= agent end, function() return 1 + v end,
    function() return #agent end, function() return agent() end, function() return v < v end}) do
    pcall(f)
  end
end
function botwhatTo(agent) end
