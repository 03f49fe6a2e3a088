#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/template.h"
#include "upgrade/UpdateErrorTip.h"
#include "upgrade/UpdateTip.h"
#include "upgrade/dialog_fixture.h"

namespace Runtime {
namespace {

class UpdateDialogTest : public testsupport::DialogTest {
 protected:
  template <class T>
  T* Make(const char* templateName) {
    canvas_ = engine::GameObject::Create("Canvas");
    dialog_ = engine::InstantiateResource(templateName, canvas_);
    auto component = dialog_->GetComponent<T>();
    EXPECT_NE(component, nullptr);
    return component;
  }
  // The click has run and the frame's destructions are done.
  void Press(const engine::Ref<engine::Button>& button) {
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->Click());
    Frame();
  }
  bool DialogGone() const { return canvas_->children().empty(); }

  UpdateContent Content(bool force, float size) {
    UpdateContent content;
    content.isForceUpdate = force;
    content.updateSize = size;
    content.curVersion = "1.0.3";
    content.remoteVersion = "1.0.7";
    content.laterFunc = [this] { ++later_; };
    content.nowFunc = [this] { ++now_; };
    return content;
  }

  engine::GameObject* canvas_ = nullptr;
  engine::GameObject* dialog_ = nullptr;
  int later_ = 0;
  int now_ = 0;
};

TEST(UpdateSizeText, IsCutToTwoDecimalsWithoutTrailingZeros) {
  struct Case {
    float size;
    const char* shown;
  };
  for (auto [size, shown] :
       {Case{12.345f, "12.34"}, Case{3.0f, "3"}, Case{0.004f, "0"}, Case{0.29f, "0.29"}, Case{1.5f, "1.5"},
        Case{0.0f, "0"}, Case{199.999f, "199.99"}, Case{1e9f, "1000000000"}})
    EXPECT_EQ(UpdateTip::FormatSize(size), shown) << size;
}

TEST_F(UpdateDialogTest, TheUpdateTipShowsBothVersionsTheSizeAndTheKind) {
  auto* tip = Make<UpdateTip>("GameUpgrade/UpdateTip");
  tip->SetTip(Content(false, 12.345f));
  EXPECT_EQ(tip->txtNowVersion->text(), "当前版本：<color=#e7f6ff>1.0.3</color>");
  EXPECT_EQ(tip->txtRemoteVersion->text(), "最新版本：<color=#e7f6ff>1.0.7</color>");
  EXPECT_EQ(tip->txtRemoteSize->text(), "更新大小：<color=#e7f6ff>12.34M</color>");
  EXPECT_EQ(
      tip->txtUpdateTip->text(),
      "为了给您提供更好的游戏体验，我们发布了最新的版本，本次更新属于<color=#ffdf4a>可选更新</color>。");
}

TEST_F(UpdateDialogTest, AForcedUpdateOffersOnlyTheNowButtonWhichRunsOnceAndRemovesTheDialog) {
  auto* tip = Make<UpdateTip>("GameUpgrade/UpdateTip");
  tip->SetTip(Content(true, 3.0f));
  EXPECT_TRUE(tip->txtUpdateTip->text().find("<color=#ffdf4a>强制更新</color>。") != std::string::npos);
  EXPECT_FALSE(tip->btnClose->gameObject()->activeSelf());
  EXPECT_FALSE(tip->btnLater->gameObject()->activeSelf());
  EXPECT_TRUE(tip->btnNow->gameObject()->activeInHierarchy());
  EXPECT_FALSE(tip->btnLater->Click()) << "a hidden button takes no click";
  Press(tip->btnNow);
  EXPECT_EQ(now_, 1);
  EXPECT_EQ(later_, 0);
  EXPECT_TRUE(DialogGone());
}

TEST_F(UpdateDialogTest, AnOptionalUpdateRunsTheLaterActionFromCloseAndLater) {
  for (bool viaClose : {true, false}) {
    later_ = 0;
    auto* tip = Make<UpdateTip>("GameUpgrade/UpdateTip");
    tip->SetTip(Content(false, 0.004f));
    EXPECT_EQ(tip->txtRemoteSize->text(), "更新大小：<color=#e7f6ff>0M</color>");
    EXPECT_TRUE(tip->btnClose->gameObject()->activeInHierarchy());
    EXPECT_TRUE(tip->btnLater->gameObject()->activeInHierarchy());
    Press(viaClose ? tip->btnClose : tip->btnLater);
    EXPECT_EQ(later_, 1) << viaClose;
    EXPECT_EQ(now_, 0);
    EXPECT_TRUE(DialogGone());
  }
}

TEST_F(UpdateDialogTest, TheErrorWindowShowsItsTextAndBothButtonsRetry) {
  for (bool viaClose : {true, false}) {
    int retries = 0;
    auto* tip = Make<UpdateErrorTip>("GameUpgrade/UpdateErrorTip");
    tip->SetTip("Download Version error:http://x/version.json", [&] { ++retries; });
    EXPECT_EQ(tip->txtTip->text(), "Download Version error:http://x/version.json");
    Press(viaClose ? tip->btnClose : tip->btnRetry);
    EXPECT_EQ(retries, 1) << viaClose;
    EXPECT_TRUE(DialogGone());
  }
}

TEST_F(UpdateDialogTest, AnErrorWindowWithoutRetryJustDisappears) {
  auto* tip = Make<UpdateErrorTip>("GameUpgrade/UpdateErrorTip");
  tip->SetTip("no retry", nullptr);
  Press(tip->btnRetry);
  EXPECT_TRUE(DialogGone());
}

}  // namespace
}  // namespace Runtime
