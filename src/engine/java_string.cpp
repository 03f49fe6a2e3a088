#include <cstdint>

#include "engine/java_jni.h"

namespace engine::java_detail {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at `i`, advancing it; malformed input gives U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = -1;
  if (lead >= 0xC2 && lead < 0xE0)
    extra = 1;
  else if (lead >= 0xE0 && lead < 0xF0)
    extra = 2;
  else if (lead >= 0xF0 && lead < 0xF5)
    extra = 3;
  if (extra < 0 || i + extra > text.size()) return kReplacement;
  char32_t point = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if ((byte(i) & 0xC0) != 0x80) return kReplacement;
    point = (point << 6) | (byte(i++) & 0x3F);
  }
  bool overlong = (extra == 2 && point < 0x800) || (extra == 3 && point < 0x10000);
  if (overlong || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)) return kReplacement;
  return point;
}

void AppendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

}  // namespace

jstring NewJavaString(JNIEnv* env, std::string_view utf8) {
  std::u16string units;
  units.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t point = NextCodePoint(utf8, i);
    if (point < 0x10000) {
      units += static_cast<char16_t>(point);
    } else {
      point -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (point >> 10));
      units += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
    }
  }
  jstring text =
      env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  ThrowIfPending(env);
  return text;
}

std::string ToUtf8(JNIEnv* env, jstring text) {
  if (!text) return {};
  jsize length = env->GetStringLength(text);
  const jchar* units = env->GetStringChars(text, nullptr);
  if (!units) {
    ThrowIfPending(env);
    return {};
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(length));
  for (jsize i = 0; i < length; ++i) {
    char32_t point = units[i];
    bool high = point >= 0xD800 && point < 0xDC00;
    if (high && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      point = 0x10000 + ((point - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (point >= 0xD800 && point < 0xE000) {
      point = kReplacement;  // an unpaired surrogate
    }
    AppendUtf8(out, point);
  }
  env->ReleaseStringChars(text, units);
  return out;
}

}  // namespace engine::java_detail
