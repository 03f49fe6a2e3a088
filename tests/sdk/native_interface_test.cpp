/*
 * Drives the native bridge against a desktop host layer that records each call as text and, when
 * told to, acts as the user by pressing a button, delivering an image or answering a permission
 * request. A typical test makes a call, compares the record, triggers the host's answer and then
 * calls Deliver, which waits for the host thread and runs a frame so that the callback executes.
 * The record grows until it is cleared, so the exact lists cover everything since the start of the
 * test or the last ClearCalls. Permission results travel through process-wide slots, which the
 * tests empty again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/base64.h"
#include "engine/image_encode.h"
#include "host_fixture.h"
#include "sdk/AlertDialogClick.h"
#include "sdk/NativeInterface.h"
#include "sdk/Permission.h"
#include "sdk/SystemClipboard.h"
#include "sdk/ZanuSDKEvent.h"
#include "support/temp_dir.h"

namespace {

using sdktest::Host;
using ::testing::ElementsAre;
using ZanuSDK::ZanuSDKEvent;

class NativeInterfaceTest : public sdktest::HostTest {};

TEST_F(NativeInterfaceTest, DeviceServicesPassTheActivityAndTheirArgumentsInOrder) {
  // Prepares the host's answers; these control calls do not show up in the record compared below.
  Host().CallStatic("setDeviceIdentifier", "device-42");
  Host().CallStatic("setLanguage", "zh_CN_#Hans");
  Host().CallStatic("setCountry", "CN");

  EXPECT_EQ(NativeInterface::GetDeviceIdentifier(), "device-42");
  EXPECT_EQ(NativeInterface::GetLanguage(), "zh_CN_#Hans");
  EXPECT_EQ(NativeInterface::GetCountry(), "CN");
  NativeInterface::VibretePhone(3, 200);
  NativeInterface::FullPackageUpdate("https://example.test/app.apk");
  // Has no entry in the list below, so a window title makes no host call here.
  NativeInterface::SetWindowTitle("ignored");

  EXPECT_THAT(
      Calls(),
      ElementsAre("ConvenientUtils.getDeviceIdentifier(activity)", "ConvenientUtils.getLanguage()",
                  "ConvenientUtils.getCountry()", "ConvenientUtils.vibratePhone(activity, 3, 200)",
                  "ConvenientUtils.downloadAndInstallApk(activity, \"https://example.test/app.apk\")"));
  // The host's activity prints itself as "activity", which is the word that stands for it in the
  // recorded arguments.
  EXPECT_EQ(NativeInterface::GetAndroidContext().Call<std::string>("toString"), "activity");
}

TEST_F(NativeInterfaceTest, NotchWidthIsTheHeightRequestAgain) {
  Host().CallStatic("setNotchHeight", "88.5");
  EXPECT_FLOAT_EQ(NativeInterface::GetNotchHeight(), 88.5f);
  EXPECT_FLOAT_EQ(NativeInterface::GetNotchWidth(), 88.5f);
  // The instance is fetched anew for each request, so two reads leave four entries.
  EXPECT_THAT(Calls(), ElementsAre("Notch.getInstance()", "Notch.getHeight(activity)", "Notch.getInstance()",
                                   "Notch.getHeight(activity)"));
}

TEST_F(NativeInterfaceTest, ANotchTextThatIsNotANumberFailsTheCall) {
  // The whole text has to be a number: "12px" and "1.5.2" begin with one and still throw. Blanks
  // around it are accepted, as " 12 " shows below.
  for (const char* text : {"", "tall", "12px", "1.5.2"}) {
    Host().CallStatic("setNotchHeight", text);
    EXPECT_THROW(NativeInterface::GetNotchHeight(), std::invalid_argument) << text;
  }
  Host().CallStatic("setNotchHeight", " 12 ");
  EXPECT_FLOAT_EQ(NativeInterface::GetNotchWidth(), 12.0f);
}

TEST_F(NativeInterfaceTest, PickingAnImagePassesTheQualityAsTextAndDeliversTheImageUnchanged) {
  std::vector<std::string> picked;
  NativeInterface::PickImageFromPhotoLibrary(80, [&](const std::string& b64, int width, int height) {
    picked.push_back(b64 + " " + std::to_string(width) + "x" + std::to_string(height));
  });
  EXPECT_THAT(Calls(), ElementsAre("ZanuSDK.getInstance()", "ZanuSDK.GetZanuSDK(\"ZanuSDKSelectImage\")",
                                   "ZanuSDKSelectImage.select(\"80\", GetImageCallback)"));
  // Returns whether a pick was waiting for an image, so a false here would mean the callback was
  // never registered.
  ASSERT_TRUE(Host().CallStatic<bool>("deliverImage", "aGVsbG8=", 640, 480));
  Deliver();
  EXPECT_THAT(picked, ElementsAre("aGVsbG8= 640x480"));
}

// A photo library folder: files written with their modification times `age` seconds in the past.
class PhotoLibraryTest : public NativeInterfaceTest {
 protected:
  // Sets the modification time explicitly, so which file is newest does not depend on how fast the
  // files were written or in what order.
  void Put(const std::string& name, const std::string& bytes, int age) {
    testsupport::WriteFile(folder / name, bytes);
    std::filesystem::last_write_time(
        folder / name, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(age));
  }
  static std::string Picture(int width, int height, bool jpeg) {
    // Three bytes per pixel, so a 5x2 picture needs 30. The cast comes first so that the product
    // is computed in size_t rather than int.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3, 200);
    return jpeg ? engine::EncodeJpeg(rgb, width, height, 3) : engine::EncodePng(rgb, width, height, 3);
  }
  static std::string Base64(const std::string& bytes) {
    return engine::EncodeBase64({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  }
  // Asks for a picture; what the host layer delivered by the next frame is in `picked`.
  void Pick() {
    // Drops the result of an earlier pick, so the list shows only what this one brought.
    picked.clear();
    NativeInterface::PickImageFromPhotoLibrary(80, [this](const std::string& b64, int width, int height) {
      picked.push_back(b64 + " " + std::to_string(width) + "x" + std::to_string(height));
    });
    Deliver();
  }

  // A member and not a local of Pick, because the callback can run after Pick has returned, when
  // the image arrives only with a later Deliver.
  std::vector<std::string> picked;
  testsupport::TempDir dir;
  // Must be declared after dir, since members are initialised in order of declaration and this
  // path is built from it.
  std::filesystem::path folder = dir / "Pictures";
};

TEST_F(PhotoLibraryTest, APickFromTheLibraryFolderGetsItsNewestPictureAtOnce) {
  std::filesystem::create_directories(folder);
  const std::string newest = Picture(5, 2, true);
  Put("older.png", Picture(4, 3, false), 60);
  // Expected to win although two files are newer: of the ages 60, 30, 10 and 5 seconds, the last
  // two belong to files that are not usable pictures.
  Put("qr.jpg", newest, 30);
  Put("notes.txt", "not a picture", 10);  // newer, but not a picture
  // Has the right extension and the PNG signature but no image data after it, so neither of the
  // two is enough to be chosen.
  Put("broken.png", "\x89PNG\r\n\x1a\n but cut short", 5);
  Host().CallStatic("setPhotoLibrary", folder.string());
  Pick();
  EXPECT_THAT(picked, ElementsAre(Base64(newest) + " 5x2"));
  EXPECT_FALSE(Host().CallStatic<bool>("deliverImage", "x", 1, 1)) << "nothing is left waiting";
  // The folder is searched again for each pick, so a file added after the first one is found.
  Put("later.png", Picture(7, 1, false), 0);
  Pick();
  // Encodes the same pixels a second time, which works because the encoder gives equal bytes for
  // equal input.
  EXPECT_THAT(picked, ElementsAre(Base64(Picture(7, 1, false)) + " 7x1"));
}

TEST_F(PhotoLibraryTest, WithoutALibraryOrAPictureInItThePickWaitsForTheUser) {
  struct Case {
    const char* what;
    std::string library;
  };
  std::filesystem::create_directories(dir / "empty");
  testsupport::WriteFile(dir / "texts/notes.txt", "not a picture");
  for (const Case& c : {Case{"no library", ""}, Case{"a missing folder", (dir / "missing").string()},
                        Case{"an empty folder", (dir / "empty").string()},
                        Case{"a folder without pictures", (dir / "texts").string()}}) {
    Host().CallStatic("setPhotoLibrary", c.library);
    Pick();
    // Pick has already waited for the host and run a frame, so an empty list means that nothing
    // was delivered, not that it is still on its way.
    EXPECT_TRUE(picked.empty()) << c.what;
    // Completes the waiting pick, so the next case starts with none pending.
    ASSERT_TRUE(Host().CallStatic<bool>("deliverImage", "aGVsbG8=", 2, 2)) << c.what;
    Deliver();
    EXPECT_THAT(picked, ElementsAre("aGVsbG8= 2x2")) << c.what;
  }
}

TEST_F(NativeInterfaceTest, AOneButtonDialogRunsItsCallbackWhenPressed) {
  int pressed = 0;
  NativeInterface::ShowAlertDialogOK("Title", "Content", "OK", [&] { ++pressed; });
  EXPECT_THAT(
      Calls(),
      ElementsAre(
          "ConvenientUtils.showAlertDialogOK(activity, \"Title\", \"Content\", \"OK\", OnClickListener)"));
  Deliver();
  EXPECT_EQ(pressed, 0);  // never pressed, never called
  ASSERT_TRUE(Host().CallStatic<bool>("pressDialogOK"));
  Deliver();
  EXPECT_EQ(pressed, 1);
}

TEST_F(NativeInterfaceTest, ADialogListenerWithoutACallbackIgnoresClicks) {
  NativeInterface::ShowAlertDialogOK("Title", "Content", "OK", {});
  ASSERT_TRUE(Host().CallStatic<bool>("pressDialogOK"));
  Deliver();
  // Calls the listener without a dialog or the host thread, to show that the listener itself
  // tolerates having no callback.
  AlertDialogClick direct;
  direct.onClick(engine::JavaObject(), -1);  // nothing to run
}

TEST_F(NativeInterfaceTest, OkAndCancelGetListenersOfTheirOwn) {
  struct Case {
    const char* press;
    const char* expected;
  };
  for (const Case& c : {Case{"pressDialogOK", "confirm"}, Case{"pressDialogCancel", "cancel"}}) {
    // Without this the second round would also find the first round's dialog in the record.
    ClearCalls();
    std::vector<std::string> ran;
    NativeInterface::ShowAlertDialogOKAndCancel(
        "T", "C", "Yes", [&] { ran.push_back("confirm"); }, "No", [&] { ran.push_back("cancel"); });
    EXPECT_THAT(Calls(),
                ElementsAre("ConvenientUtils.showAlertDialogOKAndCancel(activity, \"T\", \"C\", \"Yes\", "
                            "OnClickListener, \"No\", OnClickListener)"));
    ASSERT_TRUE(Host().CallStatic<bool>(c.press));
    Deliver();
    // Exactly one entry: pressing one button must not run the other button's callback as well.
    EXPECT_THAT(ran, ElementsAre(c.expected));
  }
}

TEST_F(NativeInterfaceTest, CopyingSetsTheClipboardText) {
  NativeInterface::CopyToClippingBoard("invite code 1234");
  EXPECT_EQ(SystemClipboard::Text(), "invite code 1234");
  // The text is set without any recorded host call.
  EXPECT_TRUE(Calls().empty());
}

TEST_F(NativeInterfaceTest, PermissionOutcomesReachTheRegistry) {
  std::vector<std::string> outcomes;
  // The slots are static and outlive the test, while these callbacks refer to a local list, so
  // both slots are emptied before the test ends.
  ZanuSDKEvent::SetGrantedCallback([&](const std::string& p) { outcomes.push_back("granted " + p); });
  ZanuSDKEvent::SetDeniedCallback([&](const std::string& p) { outcomes.push_back("denied " + p); });
  Permission permission;
  permission.GetPermission("android.permission.CAMERA");
  EXPECT_THAT(Calls(), ElementsAre("ZanuSDK.getInstance()", "ZanuSDK.GetZanuSDK(\"ZanuSDKPermission\")",
                                   "ZanuSDKPermission.RequestPermission(\"android.permission.CAMERA\", "
                                   "PermissionCallbacks)"));
  ASSERT_TRUE(Host().CallStatic<bool>("grantPermission", "android.permission.CAMERA"));
  permission.GetPermission("android.permission.READ_CONTACTS");
  ASSERT_TRUE(Host().CallStatic<bool>("denyPermission", "android.permission.READ_CONTACTS"));
  Deliver();
  EXPECT_THAT(outcomes,
              ElementsAre("granted android.permission.CAMERA", "denied android.permission.READ_CONTACTS"));

  ZanuSDKEvent::SetGrantedCallback({});  // an empty slot drops the result
  permission.GetPermission("android.permission.CAMERA");
  ASSERT_TRUE(Host().CallStatic<bool>("grantPermission", "android.permission.CAMERA"));
  Deliver();
  // Still the two earlier outcomes: the third request was granted, but its result had no receiver.
  EXPECT_EQ(outcomes.size(), 2u);
  ZanuSDKEvent::SetDeniedCallback({});
}

TEST_F(NativeInterfaceTest, HostCallbacksRunOnTheMainThreadInOrderOfArrival) {
  std::vector<std::string> order;
  std::vector<std::thread::id> threads;
  // Records the running thread next to each event, so the order and the thread can be checked
  // separately.
  auto note = [&](std::string what) {
    order.push_back(std::move(what));
    threads.push_back(std::this_thread::get_id());
  };
  NativeInterface::ShowAlertDialogOK("first", "", "OK", [&] { note("dialog"); });
  NativeInterface::PickImageFromPhotoLibrary(50, [&](const std::string&, int, int) { note("image"); });
  ZanuSDKEvent::SetGrantedCallback([&](const std::string&) { note("permission"); });
  // The temporary is gone before the answer arrives; the result still gets through because it goes
  // to the static slot.
  Permission().GetPermission("p");

  ASSERT_TRUE(Host().CallStatic<bool>("pressDialogOK"));
  ASSERT_TRUE(Host().CallStatic<bool>("deliverImage", "x", 1, 1));
  ASSERT_TRUE(Host().CallStatic<bool>("grantPermission", "p"));
  // Waits without running a frame, which makes the state between arrival and execution visible.
  AwaitHost();
  EXPECT_TRUE(order.empty());  // the Java thread only queued them
  Frame();
  // The three events come from different kinds of listener, so the order of arrival holds across
  // kinds and not just within one.
  EXPECT_THAT(order, ElementsAre("dialog", "image", "permission"));
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
  ZanuSDKEvent::SetGrantedCallback({});
}

}  // namespace
