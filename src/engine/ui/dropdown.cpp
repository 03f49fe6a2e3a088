#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/clone.h"
#include "engine/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

GameObject& TopAncestor(GameObject& object) {
  GameObject* top = &object;
  while (GameObject* parent = top->parent()) top = parent;
  return *top;
}

// Centred in its parent at `world`, whatever the template's anchors were.
void PlaceAt(GameObject& object, const Rect& world) {
  GameObject* parent = object.parent();
  WorldFrame frame = parent ? WorldFrameOf(*parent) : WorldFrame{};
  Transform& t = object.transform();
  Vector2 scale{frame.scale.x * t.localScale.x, frame.scale.y * t.localScale.y};
  if (scale.x == 0 || scale.y == 0) return;
  t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0.5f};
  t.sizeDelta = {world.width / scale.x, world.height / scale.y};
  Vector2 centre = world.center();
  t.anchoredPosition = {(centre.x - frame.origin.x) / frame.scale.x - frame.rect.center().x,
                        (centre.y - frame.origin.y) / frame.scale.y - frame.rect.center().y};
}

}  // namespace

void Dropdown::setCaptionText(Ref<Text> text) {
  captionText_ = text;
  RefreshShownValue();
}

void Dropdown::setOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  setValue(value_);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  std::vector<OptionData> options = options_;
  for (const auto& text : texts) options.push_back({text});
  setOptions(std::move(options));
}

void Dropdown::ClearOptions() { setOptions({}); }

void Dropdown::setValue(int value) {
  value = std::clamp(value, 0, std::max(0, static_cast<int>(options_.size()) - 1));
  if (value == value_) return;
  value_ = value;
  RefreshShownValue();
  onValueChanged_.Raise(value_);
}

void Dropdown::RefreshShownValue() {
  if (!captionText_) return;
  captionText_->setText(value_ < static_cast<int>(options_.size()) ? options_[value_].text : "");
}

void Dropdown::OnPointerClick(PointerEventData&) { Show(); }

void Dropdown::Show() {
  if (!IsInteractable() || IsExpanded() || !template_) return;
  GameObject& canvas = TopAncestor(*gameObject());
  blocker_ = CreateBlocker(canvas);
  Rect where = WorldRect(*template_);
  list_ = CreateDropdownList(*template_, canvas);
  if (!list_) return;
  PlaceAt(*list_, where);
  AddItems(*list_);
}

void Dropdown::AddItems(GameObject& list) {
  Ref<Button> item = list.GetComponentInChildren<Button>();
  if (!item || !item->gameObject()->parent()) return;
  GameObject& itemObject = *item->gameObject();
  GameObject& content = *itemObject.parent();
  float itemHeight = WorldFrameOf(itemObject).rect.height;
  Ref<Dropdown> self(this);
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    Ref<GameObject> copy = Instantiate(itemObject, &content);
    if (!copy) return;
    copy->setName("Item " + std::to_string(i) + ": " + options_[i].text);
    copy->transform().anchoredPosition.y -= itemHeight * static_cast<float>(i);
    if (auto text = copy->GetComponentInChildren<Text>()) text->setText(options_[i].text);
    copy->GetComponent<Button>()->onClick().Add([self, i] {
      if (!self) return;
      self->setValue(i);
      self->Hide();
    });
    copy->SetActive(true);
  }
  itemObject.SetActive(false);
  content.transform().sizeDelta.y = itemHeight * static_cast<float>(options_.size());
}

void Dropdown::Hide() {
  if (Ref<GameObject> list = std::exchange(list_, nullptr)) DestroyDropdownList(*list);
  if (Ref<GameObject> blocker = std::exchange(blocker_, nullptr)) DestroyBlocker(*blocker);
}

Ref<GameObject> Dropdown::CreateDropdownList(GameObject& templateObject, GameObject& canvas) {
  Ref<GameObject> list = Instantiate(templateObject, &canvas);
  if (!list) return nullptr;
  list->setName("Dropdown List");
  list->SetActive(true);
  return list;
}

Ref<GameObject> Dropdown::CreateBlocker(GameObject& canvas) {
  Ref<GameObject> blocker = GameObject::Create("Blocker", &canvas);
  Transform& t = blocker->transform();
  t.anchorMin = {0, 0};
  t.anchorMax = {1, 1};
  blocker->AddComponent<Image>()->setColor({0, 0, 0, 0});
  Ref<Dropdown> self(this);
  blocker->AddComponent<Button>()->onClick().Add([self] {
    if (self) self->Hide();
  });
  return blocker;
}

void Dropdown::DestroyDropdownList(GameObject& list) { Destroy(&list); }

void Dropdown::DestroyBlocker(GameObject& blocker) { Destroy(&blocker); }

}  // namespace engine
