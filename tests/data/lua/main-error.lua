_G["main-erroronStart"] = function(agent, knowledge, time) started = time end
error("boom")
