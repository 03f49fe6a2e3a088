#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "host_fixture.h"
#include "sdk/CustomAFEventName.h"
#include "sdk/ZanuSDKAnalysis.h"
#include "sdk/ZanuSDKAppLinks.h"
#include "sdk/ZanuSDKEvent.h"
#include "sdk/ZanuSDKPay.h"
#include "sdk/ZanuSDKShare.h"

namespace ZanuSDK {
struct ZanuSDKAnalysisProbe {
  static bool isCanCustomAFEvent(const std::string& name) {
    return ZanuSDKAnalysis::isCanCustomAFEvent(name);
  }
};
}  // namespace ZanuSDK

namespace {

using namespace ZanuSDK;
using sdktest::Host;
using ::testing::ElementsAre;

class SdkFrontsTest : public sdktest::HostTest {
 protected:
  ~SdkFrontsTest() override {
    ZanuSDKEvent::SetPayCallback({});
    ZanuSDKEvent::SetConsumeCallback({});
    ZanuSDKEvent::SetShareCallback({});
    ZanuSDKEvent::SetInviteCallback({});
  }
  ZanuSDKPayCallback Recorder(const std::string& kind) {
    return [this, kind](int code, const std::string& data) {
      results.push_back(kind + " " + std::to_string(code) + " " + data);
    };
  }
  std::vector<std::string> results;
};

ZanuSDKPayOptions PayOptions(OptionalText product, OptionalText order, OptionalText item) {
  ZanuSDKPayOptions options;
  options.ProductId(std::move(product));
  options.OrderId(std::move(order));
  options.ItemId(std::move(item));
  return options;
}

TEST(SdkOptions, JsonIsCompactWithKeysInOrderAndNullForMissingTexts) {
  struct Case {
    std::string json;
    const char* expected;
  };
  const Case cases[] = {
      {PayOptions("p1", "o1", "i1").ToJson(), R"({"product_id":"p1","order_id":"o1"})"},
      {PayOptions(std::nullopt, "o1", std::nullopt).ToJson(), R"({"product_id":null,"order_id":"o1"})"},
      {ZanuSDKShareOptions("shot.jpg", std::nullopt).ToJson(), R"({"image_path":"shot.jpg","link":null})"},
      {ZanuSDKShareOptions("a\"b", "https://x.test/?q=1").ToJson(),
       R"({"image_path":"a\"b","link":"https://x.test/?q=1"})"},
      {ZanuSDKInviteOptions("Join", "Play with me").ToJson(), R"({"Title":"Join","Message":"Play with me"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.json, c.expected);
}

TEST_F(SdkFrontsTest, PurchasesGoToTheModuleAndResultsToTheirSlots) {
  ZanuSDKEvent::SetPayCallback(Recorder("ignored"));
  ZanuSDKEvent::SetPayCallback(Recorder("pay"));  // a setter replaces
  ZanuSDKEvent::SetConsumeCallback(Recorder("consume"));
  Host().CallStatic("setPurchaseResult", 0, "receipt-1");
  Host().CallStatic("setConsumeResult", 0, "consumed-1");
  ZanuSDKPay::Init();
  ClearCalls();

  ZanuSDKPay::Pay(ZanuSDKPayTypeIAP, PayOptions("p1", "o1", "i1"));
  ZanuSDKPay::Pay(ZanuSDKPayTypeUnknown, PayOptions("p2", "o2", "i2"));
  ZanuSDKPay::FinishPay("token-1");
  ZanuSDKPay::ReplacementOrder();
  EXPECT_THAT(Calls(), ElementsAre(R"(ZanuSDKPayTypeIAP.buy("{"product_id":"p1","order_id":"o1"}"))",
                                   R"(ZanuSDKPayTypeIAP.consoumePurche("token-1", ZanuSDKPayEvent))",
                                   "ZanuSDKPayTypeIAP.getCachQuery()"));
  Deliver();
  EXPECT_THAT(results, ElementsAre("pay 0 receipt-1", "consume 0 consumed-1"));
}

TEST_F(SdkFrontsTest, InitAgainRegistersANewPurchaseListener) {
  ZanuSDKEvent::SetPayCallback(Recorder("pay"));
  ZanuSDKPay::Init();
  ZanuSDKPay::Init();
  EXPECT_THAT(CallsOn("ZanuSDKPayTypeIAP"), ElementsAre("ZanuSDKPayTypeIAP.init(ZanuSDKPayEvent)",
                                                        "ZanuSDKPayTypeIAP.init(ZanuSDKPayEvent)"));
  ASSERT_TRUE(Host().CallStatic<bool>("reportPurchase", 3, "held"));
  Deliver();
  EXPECT_THAT(results, ElementsAre("pay 3 held"));
}

TEST_F(SdkFrontsTest, SharingSendsJsonAndInvitesSendTwoTexts) {
  ZanuSDKEvent::SetShareCallback(Recorder("share"));
  ZanuSDKEvent::SetInviteCallback(Recorder("invite"));
  ZanuSDKShare_Android_Facebook::Instance();  // registers its listener once per process
  ClearCalls();
  ZanuSDKShare::FacebookShare(ZanuSDKShareOptions("shot.jpg", std::nullopt));
  ZanuSDKShare::FacebookInvite(ZanuSDKInviteOptions("Join", "Play with me"));
  EXPECT_THAT(CallsOn("ZanuSDKShareFacebook"),
              ElementsAre(R"(ZanuSDKShareFacebook.share("{"image_path":"shot.jpg","link":null}"))",
                          R"(ZanuSDKShareFacebook.invite("Join", "Play with me"))"));
  ASSERT_TRUE(Host().CallStatic<bool>("reportShare", 0, "post-9"));
  Deliver();
  EXPECT_THAT(results, ElementsAre("share 0 post-9"));  // nothing reaches the invite slot
}

TEST_F(SdkFrontsTest, ReadingAndResettingAppLinksMakeTheSameCall) {
  Host().CallStatic("setAppLink", "campaign=spring");
  EXPECT_EQ(ZanuSDKAppLinks::GetAppLinkParams(), "campaign=spring");
  ZanuSDKAppLinks::ResetAppLinkParams();
  EXPECT_THAT(CallsOn("ZanuSDKLinkTypeIAP"),
              ElementsAre("ZanuSDKLinkTypeIAP.resetLink()", "ZanuSDKLinkTypeIAP.resetLink()"));
}

TEST_F(SdkFrontsTest, AnalyticsEventsAreLoggedAndSent) {
  engine::LogCapture log;
  ZanuSDKAnalysis::AddAppsFlyerCustomEvent(CustomAFEventName::Patch_Start, "");
  ZanuSDKAnalysis::AddFacebookCustomEvent("Share", "{\"to\":\"friends\"}");
  EXPECT_THAT(
      log.Texts(engine::LogLevel::Info),
      ElementsAre("eventNamePatch_Start eventParams", "eventNameShare eventParams{\"to\":\"friends\"}"));
  EXPECT_THAT(CallsOn("ZanuSDKEventTypeAppsflyer"),
              ElementsAre(R"(ZanuSDKEventTypeAppsflyer.logEvent("Patch_Start", ""))"));
  EXPECT_THAT(CallsOn("ZanuSDKEventTypeFacebook"),
              ElementsAre(R"(ZanuSDKEventTypeFacebook.logEvent("Share", "{"to":"friends"}"))"));
}

TEST_F(SdkFrontsTest, TheFilterPassesRepeatableEventsAlwaysAndOthersOncePerInstall) {
  EXPECT_TRUE(ZanuSDKAnalysisProbe::isCanCustomAFEvent("Share"));
  EXPECT_TRUE(ZanuSDKAnalysisProbe::isCanCustomAFEvent("Share"));
  EXPECT_TRUE(ZanuSDKAnalysisProbe::isCanCustomAFEvent("Patch_Start"));
  EXPECT_FALSE(ZanuSDKAnalysisProbe::isCanCustomAFEvent("Patch_Start"));

  engine::Engine::Reset(testsupport::TestEngineOptions(dir_.path(), clock_));  // a restart
  EXPECT_FALSE(ZanuSDKAnalysisProbe::isCanCustomAFEvent("Patch_Start"));
  EXPECT_TRUE(ZanuSDKAnalysisProbe::isCanCustomAFEvent("Af_Purchase"));
  EXPECT_TRUE(ZanuSDKAnalysisProbe::isCanCustomAFEvent("Af_Purchase"));
  EXPECT_TRUE(ZanuSDKAnalysisProbe::isCanCustomAFEvent("Welcome_page"));
  EXPECT_FALSE(ZanuSDKAnalysisProbe::isCanCustomAFEvent("Welcome_page"));
}

}  // namespace
