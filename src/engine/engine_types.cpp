#include "engine/engine_types.h"

#include "engine/asset_bundle.h"
#include "engine/asset_bundle_manifest.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/font/font_value.h"
#include "engine/graphic.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/raw_image.h"
#include "engine/shader.h"
#include "engine/slider.h"
#include "engine/snap_scroll/snap_scroll_types.h"
#include "engine/template_asset.h"
#include "engine/text.h"
#include "engine/text_asset.h"
#include "engine/texture2d.h"
#include "engine/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/mask.h"
#include "engine/ui/mesh_modifier.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
  registry.Register<Object, void>("engine.Object").Property("name", &Object::name, &Object::setName);
  registry.Register<GameObject, Object>("engine.GameObject");
  registry.Register<Component, Object>("engine.Component")
      .Property("enabled", &Component::enabled, &Component::setEnabled);

  registry.Register<Graphic, Component>("engine.Graphic")
      .Property("color", &Graphic::color, &Graphic::setColor)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::setRaycastTarget);
  registry.Register<Image, Graphic>("engine.Image")
      .Property("sprite", &Image::sprite, &Image::setSprite)
      .Property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
  registry.Register<RawImage, Graphic>("engine.RawImage");
  registry.Register<BaseMeshEffect, Component>("engine.BaseMeshEffect");
  registry.Register<Text, Graphic>("engine.Text")
      .Property("text", &Text::text, &Text::setText)
      .Property("fontSize", &Text::fontSize, &Text::setFontSize)
      .Property(
          "font", [](const Text& text) { return &text.font(); }, &Text::setFont)
      .Property("fontStyle", &Text::fontStyle, &Text::setFontStyle)
      .Property("alignment", &Text::alignment, &Text::setAlignment)
      .Property("horizontalOverflow", &Text::horizontalOverflow, &Text::setHorizontalOverflow)
      .Property("verticalOverflow", &Text::verticalOverflow, &Text::setVerticalOverflow)
      .Property("lineSpacing", &Text::lineSpacing, &Text::setLineSpacing)
      .Property("supportRichText", &Text::supportRichText, &Text::setSupportRichText)
      .Property("preferredWidth", &Text::preferredWidth);

  registry.Register<Selectable, Component>("engine.Selectable")
      .Property("interactable", &Selectable::interactable, &Selectable::setInteractable);
  registry.Register<Button, Selectable>("engine.Button");
  // The limits come first: the value is clamped to them.
  registry.Register<Slider, Selectable>("engine.Slider")
      .Property("minValue", &Slider::minValue,
                [](Slider& slider, float min) { slider.setLimits(min, slider.maxValue()); })
      .Property("maxValue", &Slider::maxValue,
                [](Slider& slider, float max) { slider.setLimits(slider.minValue(), max); })
      .Property("value", &Slider::value, &Slider::setValue)
      .Property("fillRect", &Slider::fillRect, &Slider::setFillRect);
  registry.Register<Dropdown, Selectable>("engine.Dropdown")
      .Property("template", &Dropdown::templateObject, &Dropdown::setTemplateObject)
      .Property("captionText", &Dropdown::captionText, &Dropdown::setCaptionText)
      .Property("value", &Dropdown::value, &Dropdown::setValue);

  registry.Register<ScrollRect, Component>("engine.ScrollRect")
      .Property("content", &ScrollRect::content, &ScrollRect::setContent)
      .Property("viewport", &ScrollRect::viewport, &ScrollRect::setViewport)
      .Property("horizontal", &ScrollRect::horizontal, &ScrollRect::setHorizontal)
      .Property("vertical", &ScrollRect::vertical, &ScrollRect::setVertical)
      .Property("movementType", &ScrollRect::movementType, &ScrollRect::setMovementType)
      .Property("elasticity", &ScrollRect::elasticity, &ScrollRect::setElasticity)
      .Property("inertia", &ScrollRect::inertia, &ScrollRect::setInertia)
      .Property("decelerationRate", &ScrollRect::decelerationRate, &ScrollRect::setDecelerationRate)
      .Property("scrollSensitivity", &ScrollRect::scrollSensitivity, &ScrollRect::setScrollSensitivity);

  registry.Register<Camera, Component>("engine.Camera")
      .Property("fieldOfView", &Camera::fieldOfView, &Camera::setFieldOfView)
      .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::setNearClipPlane)
      .Property("farClipPlane", &Camera::farClipPlane, &Camera::setFarClipPlane)
      .Property("orthographic", &Camera::orthographic, &Camera::setOrthographic)
      .Property("orthographicSize", &Camera::orthographicSize, &Camera::setOrthographicSize);
  registry.Register<Canvas, Component>("engine.Canvas")
      .Property("renderMode", &Canvas::renderMode, &Canvas::setRenderMode)
      .Property("worldCamera", &Canvas::worldCamera, &Canvas::setWorldCamera)
      .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::setScaleFactor)
      .Property("planeDistance", &Canvas::planeDistance, &Canvas::setPlaneDistance);
  registry.Register<CanvasScaler, Component>("engine.CanvasScaler")
      .Property("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::setUiScaleMode)
      .Property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::setScaleFactor)
      .Property("referenceResolution", &CanvasScaler::referenceResolution,
                &CanvasScaler::setReferenceResolution)
      .Property("screenMatchMode", &CanvasScaler::screenMatchMode, &CanvasScaler::setScreenMatchMode)
      .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::setMatchWidthOrHeight)
      .Property("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit,
                &CanvasScaler::setReferencePixelsPerUnit);
  registry.Register<Mask, Component>("engine.Mask");
  registry.Register<RectMask2D, Component>("engine.RectMask2D");
  registry.Register<Renderer, Component>("engine.Renderer");
  registry.Register<ParticleSystemRenderer, Renderer>("engine.ParticleSystemRenderer");
  registry.Register<ParticleSystem, Component>("engine.ParticleSystem");
  snap_scroll::RegisterSnapScrollTypes(registry);

  // What bundles hold (asset_kind.cpp names them by these names) and the bundle itself.
  registry.Register<Asset, Object>("engine.Asset");
  registry.Register<TextAsset, Asset>("engine.TextAsset").Property("text", &TextAsset::text);
  registry.Register<TemplateAsset, Asset>("engine.TemplateAsset");
  registry.Register<Font, Asset>("engine.Font");
  registry.Register<Shader, Asset>("engine.Shader");
  registry.Register<Texture2D, Asset>("engine.Texture2D")
      .Property("width", &Texture2D::width)
      .Property("height", &Texture2D::height);
  registry.Register<AssetBundleManifest, Asset>("engine.AssetBundleManifest");
  registry.Register<AssetBundle, Object>("engine.AssetBundle");
  registry.Register<Material, Asset>("engine.Material").Property("shaderName", &Material::shaderName);
}

}  // namespace engine
