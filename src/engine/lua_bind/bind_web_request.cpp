// engine.WebRequest: a GET or POST whose whole response is kept, read when done, and awaited by
// a callback (`request:SendWebRequest(function(r) ... end)`) or by a Lua routine that yields the
// request (`coroutine.yield(request:SendWebRequest())`; yielding an unsent request sends it).
#include "engine/lua_bind/bind_web_request.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/lua_bind/lua_class_builder.h"
#include "engine/lua_bind/lua_wait.h"
#include "engine/routine_host.h"
#include "engine/web_request.h"

namespace engine {
namespace {

// A request as Lua holds it. A running notification holds it too, so a request Lua let go still
// calls back when it is done.
struct LuaWebRequest {
  explicit LuaWebRequest(WebRequest r) : request(std::move(r)) {}
  WebRequest request;
  double timeout = 0;
  RoutineHost notifications;
};

using Handle = std::shared_ptr<LuaWebRequest>;
using DoneCallback = std::function<void(Handle)>;

Routine Notify(Handle self, DoneCallback onDone) {
  auto ended = self->request.Send();
  co_await ended;
  onDone(self);
}

Handle Send(Handle self, DoneCallback onDone) {
  self->request.Send();
  if (onDone) self->notifications.StartCoroutine(Notify(self, std::move(onDone)));
  return self;
}

// Every field once, under the name it first came by.
std::map<std::string, std::string> Headers(const WebResponse& response) {
  std::map<std::string, std::string> headers;
  for (const auto& [name, value] : response.headers) {
    bool known = false;
    for (const auto& [seen, text] : headers) known = known || EqualsNoCase(seen, name);
    if (!known) headers[name] = *response.Header(name);
  }
  return headers;
}

void BindRequest() {
  using R = LuaWebRequest;
  LuaClassBuilder<void>(BindLuaShared<R>("engine.WebRequest").fullName)
      .Static("Get", [](const std::string& url) { return std::make_shared<R>(WebRequest::Get(url)); })
      .Static("Post",
              [](const std::string& url, std::string body, std::optional<std::string> contentType) {
                return std::make_shared<R>(WebRequest::Post(
                    url, std::move(body), contentType.value_or("application/x-www-form-urlencoded")));
              })
      .Method("SetRequestHeader", [](R& r, const std::string& name,
                                     const std::string& value) { r.request.SetRequestHeader(name, value); })
      .Accessor(
          "timeout", [](const R& r) { return r.timeout; },
          [](R& r, double seconds) {
            r.timeout = seconds;
            r.request.setTimeout(seconds);
          })
      .Method("SendWebRequest", Send)
      .Method("Abort", [](R& r) { r.request.Abort(); })
      .Accessor("isDone", [](const R& r) { return r.request.isDone(); })
      .Accessor("result", [](const R& r) { return r.request.result(); })
      .Accessor("responseCode", [](const R& r) { return r.request.responseCode(); })
      // Nothing while it runs and when it succeeded.
      .Accessor("error",
                [](const R& r) {
                  auto error = r.request.error();
                  return error.empty() ? std::nullopt : std::optional<std::string>(error);
                })
      .Accessor("text", [](const R& r) { return r.request.text(); })
      // The body as bytes: a Lua string, zeros and all.
      .Accessor("bytes", [](const R& r) { return r.request.text(); })
      .Accessor("downloadedBytes", [](const R& r) { return r.request.downloadedBytes(); })
      .Accessor("url", [](const R& r) { return r.request.url(); })
      .Method("GetResponseHeader",
              [](const R& r, const std::string& name) { return r.request.response().Header(name); })
      .Method("GetResponseHeaders", [](const R& r) { return Headers(r.request.response()); });
  RegisterLuaWaitable<R>([](const Handle& r) {
    r->request.Send();
    return WaitUntilHolds([r] { return r->request.isDone(); });
  });
}

}  // namespace

void RegisterWebLuaBindings() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  BindRequest();
  using Result = WebRequest::Result;
  LuaClassBuilder<void>("engine.WebRequest.Result")
      .Enumerators<Result>({{"InProgress", Result::InProgress},
                            {"Success", Result::Success},
                            {"ConnectionError", Result::ConnectionError},
                            {"ProtocolError", Result::ProtocolError}});
}

}  // namespace engine
