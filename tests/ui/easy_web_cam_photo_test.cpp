/*
 * Sends pictures to the scanner through a simulated host, where FromPhotoLibrary asks, the host
 * hands over a picture and Deliver lets it reach the component. The component looks for a code and
 * calls onScanCompleted, which appends to reports. A picture that gives no text still adds one
 * nullopt entry, so an empty reports means that the callback did not run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base64.h"
#include "engine/image_encode.h"
#include "engine/log.h"
#include "sdk/host_fixture.h"
#include "support/qr_picture.h"
#include "support/temp_dir.h"
#include "ui/EasyWebCamTexture.h"

namespace {

using Reports = std::vector<std::optional<std::string>>;

class EasyWebCamPhotoTest : public sdktest::HostTest {
 protected:
  EasyWebCamPhotoTest() {
    scanner->onScanCompleted = [this](const std::optional<std::string>& text) { reports.push_back(text); };
  }

  // Picks a picture: the host layer delivers `base64` as the user's choice.
  void Pick(const std::string& base64, int width, int height) {
    scanner->FromPhotoLibrary(70);
    // A failed ASSERT leaves only this helper, so the calling test still runs on to its own
    // expectations.
    ASSERT_TRUE(sdktest::Host().CallStatic<bool>("deliverImage", base64, width, height));
    Deliver();
  }

  static std::string Png(const engine::DecodedImage& picture) {
    auto png = engine::EncodePng(picture.rgba, picture.width, picture.height, 4);
    return engine::EncodeBase64({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()});
  }

  Runtime::EasyWebCamTexture* scanner =
      engine::GameObject::Create("Scanner")->AddComponent<Runtime::EasyWebCamTexture>().get();
  Reports reports;
};

TEST_F(EasyWebCamPhotoTest, APickedPictureWithACodeReportsItsText) {
  Pick(Png(testsupport::QrPicture("from the album", 300, 200, 50, 10, 180)), 300, 200);
  EXPECT_EQ(reports, (Reports{"from the album"}));
  EXPECT_EQ(CallsOn("ZanuSDKSelectImage"),
            (std::vector<std::string>{"ZanuSDKSelectImage.select(\"70\", GetImageCallback)"}));
}

TEST_F(EasyWebCamPhotoTest, TheNewestPictureOfThePhotoLibraryFolderIsScannedWithoutWaitingForTheUser) {
  testsupport::TempDir gallery;
  auto code = testsupport::QrPicture("cardshell://room/42", 320, 240, 60, 20, 200);
  testsupport::WriteFile(gallery / "screenshot.png",
                         engine::EncodePng(code.rgba, code.width, code.height, 4));
  // The host must know the folder, and the folder must hold the file, before the request below. No
  // deliverImage call follows, so the text can only have come from the folder.
  sdktest::Host().CallStatic("setPhotoLibrary", gallery.path().string());
  scanner->FromPhotoLibrary(70);
  Deliver();
  EXPECT_EQ(reports, (Reports{"cardshell://room/42"}));
}

TEST_F(EasyWebCamPhotoTest, APickedPictureWithoutACodeReportsNothing) {
  Pick(Png(testsupport::BlankPicture(64, 64)), 64, 64);
  EXPECT_EQ(reports, (Reports{std::nullopt}));
}

TEST_F(EasyWebCamPhotoTest, APickedPictureThatCannotBeReadReportsNothingAndSaysWhy) {
  struct Case {
    std::string base64;
    const char* why;
  };
  // The first string fails at the Base64 step. The second passes that step and fails as an image,
  // so each case covers one of the two messages.
  for (const Case& c : {Case{"%%%%", "not Base64"}, Case{"aGVsbG8=", "not a readable image"}}) {
    engine::LogCapture log;
    reports.clear();
    Pick(c.base64, 10, 10);
    EXPECT_EQ(reports, (Reports{std::nullopt})) << c.base64;
    EXPECT_TRUE(log.Contains(c.why)) << c.base64;
  }
}

TEST_F(EasyWebCamPhotoTest, APictureArrivingAfterTheScannerWentIsDropped) {
  scanner->FromPhotoLibrary(70);
  // scanner dangles from here on. The host still accepts the picture, so the drop happens on
  // delivery.
  engine::DestroyImmediate(scanner);
  ASSERT_TRUE(sdktest::Host().CallStatic<bool>("deliverImage", Png(testsupport::BlankPicture(8, 8)), 8, 8));
  Deliver();
  EXPECT_TRUE(reports.empty());
}

}  // namespace
