/*
 * Follows a sign-in from the options object to the process-wide result slots. The kind of options
 * decides which sign-in GetAuth gives; host results are queued and reach the slots on the next
 * frame, where the fixture notes them as text such as "0 google-token". The App sign-in skips the
 * host, and its static completion callback writes to the slots at once. The Facebook module and
 * the pending App sign-in are static too, so tests clear the call record after set-up and complete
 * the sign-ins they start.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "boot/AppConfiguration.h"
#include "engine/log.h"
#include "host_fixture.h"
#include "sdk/ZanuLogin.h"
#include "sdk/ZanuSDKAUthFaceBook_Android.h"
#include "sdk/ZanuSDKAUthGoogle_Android.h"
#include "sdk/ZanuSDKAuth.h"
#include "sdk/ZanuSDKAuth_App.h"
#include "sdk/ZanuSDKEvent.h"

namespace {

using namespace ZanuSDK;
using sdktest::Host;
using ::testing::ElementsAre;

// Records what reaches the sign-in slots; clears them again afterwards.
class SignInTest : public sdktest::HostTest {
 protected:
  SignInTest() {
    ZanuSDKEvent::SetAuthLoginCallback(
        [this](int code, const std::string& data) { logins.push_back(std::to_string(code) + " " + data); });
    ZanuSDKEvent::SetAuthLogoutCallback([this] { logins.push_back("logout"); });
  }
  // The slots outlive the fixture and their callbacks hold this, so leaving them set would let a
  // later result write into a destroyed object.
  ~SignInTest() override {
    ZanuSDKEvent::SetAuthLoginCallback({});
    ZanuSDKEvent::SetAuthLogoutCallback({});
  }

  std::vector<std::string> logins;
};

// A kind of options that the factory does not know, used to reach its null result.
class PlainOptions : public ZanuSDKAuthOptions {
 public:
  std::string ToJson() const override { return ""; }
};

TEST_F(SignInTest, GetAuthGivesSignInsOnlyForGoogleAndFacebook) {
  EXPECT_TRUE(std::dynamic_pointer_cast<ZanuSDKAUthGoogle_Android>(
      ZanuSDKAuth::GetAuth(std::make_shared<ZanuSDKAuthGoogleOptions>())));
  EXPECT_TRUE(std::dynamic_pointer_cast<ZanuSDKAUthFaceBook_Android>(
      ZanuSDKAuth::GetAuth(std::make_shared<ZanuSDKAuthFacebookOptions>())));
  // These options get nothing from the factory, though ZanuSDKAuth_App accepts them when
  // constructed directly.
  EXPECT_EQ(ZanuSDKAuth::GetAuth(std::make_shared<ZanuSDKAuthAppleIdOptions>()), nullptr);
  EXPECT_EQ(ZanuSDKAuth::GetAuth(std::make_shared<PlainOptions>()), nullptr);
}

TEST_F(SignInTest, AGoogleSignInSetsUpItsModuleAndDrivesIt) {
  Host().CallStatic("setHasPreLogin", true);
  Host().CallStatic("setSignInResult", 0, "google-token");
  auto auth = ZanuSDKAuth::GetAuth(std::make_shared<ZanuSDKAuthGoogleOptions>());
  auth->Login();
  EXPECT_TRUE(auth->HasPreviousLogin());
  // Leaves no entry in the list below, where HasPreLogin is followed directly by LoginOut.
  auth->RestorePreviousLogin();
  auth->Logout();
  EXPECT_THAT(Calls(),
              ElementsAre("ZanuSDK.getInstance()", "ZanuSDK.GetZanuSDK(\"ZanuSDKAuthTypeGoogle\")",
                          "ZanuSDKAuthTypeGoogle.SetSDKLoginEvent(ZanuSDKLoginEvent)",
                          "ZanuSDKAuthTypeGoogle.Init(\"\")", "ZanuSDKAuthTypeGoogle.Login()",
                          "ZanuSDKAuthTypeGoogle.HasPreLogin()", "ZanuSDKAuthTypeGoogle.LoginOut()"));
  Deliver();
  // The sign-in listener takes sign-in results only.
  EXPECT_THAT(logins, ElementsAre("0 google-token"));
}

TEST_F(SignInTest, FacebookSignInsShareOneModuleSetUpOnce) {
  auto first = ZanuSDKAuth::GetAuth(std::make_shared<ZanuSDKAuthFacebookOptions>());
  ASSERT_TRUE(ZanuSDKAUthFaceBook_Android::facebookSDK);
  // The static module may have been set up by an earlier test or by the line above; clearing here
  // makes the rest independent of that.
  ClearCalls();
  auto second = ZanuSDKAuth::GetAuth(std::make_shared<ZanuSDKAuthFacebookOptions>());
  EXPECT_TRUE(Calls().empty());
  second->Login();
  EXPECT_THAT(Calls(), ElementsAre("ZanuSDKAuthTypeFacebook.Login()"));
}

TEST_F(SignInTest, AMissingFacebookClientOffersThePageAndStillReportsTheResult) {
  ZanuSDKAuth::GetAuth(std::make_shared<ZanuSDKAuthFacebookOptions>());
  ClearCalls();
  // This code brings up the dialog and is still passed on to the login slot, so the receiver sees
  // the failure as well.
  ASSERT_TRUE(Host().CallStatic<bool>("reportSignIn", "ZanuSDKAuthTypeFacebook", -1001, "no client"));
  Deliver();
  EXPECT_THAT(logins, ElementsAre("-1001 no client"));
  EXPECT_THAT(Calls(),
              ElementsAre("ConvenientUtils.showAlertDialogOK(activity, \"提示\", \"请先安装Facebook客户端\", "
                          "\"确定\", OnClickListener)"));

  // Starts just before the press, so the log holds only what the button causes.
  engine::LogCapture log;
  ASSERT_TRUE(Host().CallStatic<bool>("pressDialogOK"));
  Deliver();
  std::string page = Runtime::AppConfiguration::Instance().Remote().FacebookUrl().value();
  EXPECT_TRUE(log.Contains("跳转到 facebook url " + page));
  EXPECT_THAT(engine().app().openedURLs(), ElementsAre(page));
  // The button does two things when there is an address: it opens the page and asks the app to
  // quit.
  EXPECT_TRUE(engine().app().quitRequested());
}

TEST_F(SignInTest, WithNoFacebookAddressTheButtonOnlyLogs) {
  auto& remote = Runtime::AppConfiguration::Instance().Remote();
  auto saved = remote.FacebookUrl();
  // The configuration is shared by the whole process. The address stays empty until the press has
  // been handled and is then put back.
  remote.FacebookUrl(std::string());
  ZanuSDKAuth::GetAuth(std::make_shared<ZanuSDKAuthFacebookOptions>());
  ASSERT_TRUE(Host().CallStatic<bool>("reportSignIn", "ZanuSDKAuthTypeFacebook", -1001, ""));
  Deliver();
  engine::LogCapture log;
  ASSERT_TRUE(Host().CallStatic<bool>("pressDialogOK"));
  Deliver();
  remote.FacebookUrl(saved);
  // An exact list, so the message that ends where the address would follow is the only one at this
  // level.
  EXPECT_THAT(log.Texts(engine::LogLevel::Info), ElementsAre("跳转到 facebook url "));
  EXPECT_TRUE(engine().app().openedURLs().empty());
  EXPECT_FALSE(engine().app().quitRequested());
}

TEST_F(SignInTest, OtherResultsPassUnchangedAndShowNoDialog) {
  ZanuSDKAuth::GetAuth(std::make_shared<ZanuSDKAuthFacebookOptions>());
  ClearCalls();
  // Any code other than the missing-client one should go straight through; 7 stands in for those.
  ASSERT_TRUE(Host().CallStatic<bool>("reportSignIn", "ZanuSDKAuthTypeFacebook", 7, "{\"x\":1}"));
  Deliver();
  EXPECT_THAT(logins, ElementsAre("7 {\"x\":1}"));
  EXPECT_TRUE(Calls().empty());
}

TEST_F(SignInTest, ASignOutListenerRaisesTheLogoutSlot) {
  auto listener = std::make_shared<ZanuLoginOut>();
  listener->javaObject().Call("onLoginOut");  // as the SDK would, through the Java interface
  EXPECT_TRUE(logins.empty());
  // A frame alone is enough: the call was made from this thread, so there is no host thread to
  // wait for.
  Frame();
  EXPECT_THAT(logins, ElementsAre("logout"));
}

TEST_F(SignInTest, SettersReplaceTheSlot) {
  std::vector<std::string> seen;
  ZanuSDKEvent::SetAuthLoginCallback([&](int, const std::string&) { seen.push_back("first"); });
  ZanuSDKEvent::SetAuthLoginCallback([&](int, const std::string&) { seen.push_back("second"); });
  // Called directly in C++ the listener raises the slot at once, with no frame, unlike a call that
  // comes through the Java interface.
  ZanuLogin().onLogin(1, "");
  EXPECT_THAT(seen, ElementsAre("second"));
}

TEST_F(SignInTest, AppSignInWithResultZeroReportsTheError) {
  engine::LogCapture log;
  ZanuSDKAuth_App auth(std::make_shared<ZanuSDKAuthAppleIdOptions>());
  // Has to come first: it registers the pending callback, and a completion without one is ignored.
  auth.Login();
  UserInfo info;
  info.userId = "ignored";
  info.error = "cancelled by user";
  // Result 0 is reported as code -1 with the error text as data; the user id filled in above is
  // dropped.
  ZanuSDKAuth_App::LoginCompletedCallback(0, info);
  EXPECT_THAT(logins, ElementsAre("-1 cancelled by user"));
  EXPECT_TRUE(log.Contains("ZanudSDKAuth_APP->Login"));
  EXPECT_TRUE(log.Contains("ZanudSDKAuth_APP->OnLogin"));
  EXPECT_THAT(log.Texts(engine::LogLevel::Error), ElementsAre("Errors occurred: cancelled by user"));
}

TEST_F(SignInTest, AppSignInWithResultOneReportsTheUserAsJson) {
  ZanuSDKAuth_App auth(std::make_shared<ZanuSDKAuthAppleIdOptions>());
  auth.Login();
  // The fields are user id, email, name, token, error and status. The JSON puts the name before
  // the email and leaves out the error and the status, so a stale error does no harm when the
  // result is 1.
  UserInfo info{"u1", "ann@example.test", "Ann", "tok", "stale error", UserDetectionStatus::LikelyReal};
  ZanuSDKAuth_App::LoginCompletedCallback(1, info);
  EXPECT_THAT(
      logins,
      ElementsAre(
          "1 {\"userid\":\"u1\",\"name\":\"Ann\",\"email\":\"ann@example.test\",\"access_token\":\"tok\"}"));
  EXPECT_EQ(ZanuSDKAuth_App::s_lastResultCode, 1);
  // Completion empties the pending slot, which is what allows the next Login.
  EXPECT_FALSE(ZanuSDKAuth_App::s_LoginCompletedCallback);
}

TEST_F(SignInTest, OneAppSignInAtATime) {
  ZanuSDKAuth_App auth(std::make_shared<ZanuSDKAuthAppleIdOptions>());
  auth.Login();
  // Caught by hand instead of with EXPECT_THROW, because the message is checked too.
  try {
    auth.Login();
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Login called while another login is in progress");
  }
  // Completes the first sign-in, which also keeps the static pending state from reaching a later
  // test.
  ZanuSDKAuth_App::LoginCompletedCallback(2, UserInfo{"u", "", "", "", "", UserDetectionStatus::Unknown});
  EXPECT_EQ(logins.size(), 1u);                            // the first sign-in stayed pending and completed
  ZanuSDKAuth_App::LoginCompletedCallback(2, UserInfo{});  // nothing pending: ignored
  EXPECT_EQ(logins.size(), 1u);
  EXPECT_TRUE(auth.HasPreviousLogin());
}

}  // namespace
