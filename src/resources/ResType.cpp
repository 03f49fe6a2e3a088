#include "resources/ResType.h"

namespace Runtime {

std::string GetBundleName(ResType res) {
  switch (res) {
    case ResType::LoginRes:
      return "login_res.unity3d";
    case ResType::ProtoRes:
      return "proto.unity3d";
    default:
      return "";
  }
}

}  // namespace Runtime
