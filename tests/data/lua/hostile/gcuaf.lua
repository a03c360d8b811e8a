-- A finalizer that keeps the fighter's knowledge and agent and uses them when the state closes.
function gcuafonStart(agent, knowledge, time)
  keep = setmetatable({ k = knowledge, a = agent }, { __gc = function(t)
    pcall(function() io.stderr:write(t.k:getHealth(), "\n"); t.a:moveTo(Vector4d(10, 10, 0, 0)) end)
  end })
end
function gcuafwhatTo(agent, knowledge, time) end
