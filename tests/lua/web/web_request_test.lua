-- engine.WebRequest against nginx on loopback (`server`); `nobody` is an address nothing listens on.
local Result = engine.WebRequest.Result

-- A GET, called back when done: status, text, headers.
local request = engine.WebRequest.Get(server .. "/config.json")
request.timeout = 30
expect_equal(30, request.timeout)
assert(not request.isDone)
expect_equal(Result.InProgress, request.result)
local called
expect_equal(request, request:SendWebRequest(function(r) called = r end))
assert(testing.NetworkUntil(function() return called ~= nil end))
expect_equal(request, called, "the callback gets its request")
assert(request.isDone)
expect_equal(Result.Success, request.result)
expect_equal(200, request.responseCode)
expect_equal('{"version":"1.0.2"}', request.text)
expect_equal(nil, request.error)
expect_equal(19, request.downloadedBytes)
expect_equal("application/octet-stream", request:GetResponseHeader("content-type"), "any case names a field")
expect_equal(nil, request:GetResponseHeader("X-Missing"))
local headers = request:GetResponseHeaders()
expect_equal("19", headers["Content-Length"])
assert(headers["Server"]:find("nginx", 1, true), headers["Server"])

-- Bytes come whole, zeros included.
local zeros = engine.WebRequest.Get(server .. "/zeros.bin"):SendWebRequest()
assert(testing.NetworkUntil(function() return zeros.isDone end))
expect_equal("a\0b\0", zeros.bytes)

-- A POST with its body, type and headers (the server answers with what it got).
local post = engine.WebRequest.Post(server .. "/echo", '{"n":1}', "application/json")
post:SetRequestHeader("X-Token", "t0k")
post:SendWebRequest()
assert(testing.NetworkUntil(function() return post.isDone end))
expect_equal(201, post.responseCode)
expect_equal("made", post.text)
expect_equal("application/json", post:GetResponseHeader("X-Got-Type"))
expect_equal("t0k", post:GetResponseHeader("X-Got-Token"))
expect_equal("7", post:GetResponseHeader("X-Got-Length"))
local form = engine.WebRequest.Post(server .. "/echo", "a=1"):SendWebRequest()
assert(testing.NetworkUntil(function() return form.isDone end))
expect_equal("application/x-www-form-urlencoded", form:GetResponseHeader("X-Got-Type"))

-- Failures: a status of 400 or more, no server, an abort; a callback's error is logged.
local missing = engine.WebRequest.Get(server .. "/missing.json")
missing:SendWebRequest(function() error("callback broke") end)
local refused = engine.WebRequest.Get(nobody .. "/x"):SendWebRequest()
local aborted = engine.WebRequest.Get(server .. "/config.json"):SendWebRequest()
aborted:Abort()
testing.ClearLog()
assert(testing.NetworkUntil(function() return missing.isDone and refused.isDone and aborted.isDone end))
testing.Frame()
expect_equal(Result.ProtocolError, missing.result)
expect_equal(404, missing.responseCode)
expect_equal("HTTP/1.1 404 Not Found", missing.error)
expect_equal(Result.ConnectionError, refused.result)
expect_equal(0, refused.responseCode)
assert(refused.error:find("onnect", 1, true), refused.error)
expect_equal("Request aborted", aborted.error)
assert(testing.ErrorLog():find("callback broke", 1, true), testing.ErrorLog())

-- A routine waits for a request it yields: sent or not yet sent.
local runner = GameObject.Create("Runner"):AddComponent(Runtime.LuaCoroutineRunner)
local texts = {}
runner:StartCoroutine(function()
  local first = engine.WebRequest.Get(server .. "/config.json")
  coroutine.yield(first:SendWebRequest())
  texts[#texts + 1] = first.text
  local second = engine.WebRequest.Get(server .. "/zeros.bin")
  coroutine.yield(second)
  texts[#texts + 1] = second.bytes
end)
assert(testing.NetworkUntil(function() return #texts == 2 end))
expect_equal('{"version":"1.0.2"}', texts[1])
expect_equal("a\0b\0", texts[2])

expect_error("Invalid URI: not an http or https address: ftp://x", function() engine.WebRequest.Get("ftp://x") end)
