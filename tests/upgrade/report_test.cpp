/*
 * Checks, without a server or the engine fixture, the exact text of the report body and the
 * refusal of bytes that hold no certificate.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "upgrade/ResUpgrade.h"
#include "upgrade/WebRequestCertValidate.h"

namespace Runtime {
namespace {

TEST(ConstructJson, WritesTheEventNameThenTheTimeIndentedByTwoSpaces) {
  EXPECT_EQ(ResUpgrade::ConstructJson("BootUp_start", 0),
            "{\n  \"eventName\": \"BootUp_start\",\n  \"elapseTime\": 0\n}");
  EXPECT_EQ(ResUpgrade::ConstructJson("quote\"d", -5),
            "{\n  \"eventName\": \"quote\\\"d\",\n  \"elapseTime\": -5\n}");
}

TEST(ConstructJson, AnElapsedTimeBeyondInt32ArrivesTruncated) {
  // The sum is 2147483653; the cast to 32 bits takes off 4294967296 and leaves -2147483643, which
  // the body then carries as it is.
  std::int64_t elapsed = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 6;  // about 24.9 days
  EXPECT_EQ(ResUpgrade::ConstructJson("BootUp_Finish", static_cast<std::int32_t>(elapsed)),
            "{\n  \"eventName\": \"BootUp_Finish\",\n  \"elapseTime\": -2147483643\n}");
}

TEST(WebRequestCertValidate, RefusesBytesThatAreNoCertificate) {
  WebRequestCertValidate validate("");
  EXPECT_FALSE(validate.ValidateCertificate({}));
  EXPECT_FALSE(validate.ValidateCertificate({0x30, 0x82, 0x01}));
  // Extraction from such bytes ends in a returned value, not an exception.
  EXPECT_EQ(CertificatePublicKeyHex({0x30, 0x03, 0x02, 0x01, 0x00}), "");
}

}  // namespace
}  // namespace Runtime
