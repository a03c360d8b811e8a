-- No start callback, and every decision fails.
function brokenwhatTo(agent, knowledge, time)
  error("broken on purpose")
end
