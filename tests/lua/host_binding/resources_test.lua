-- Runtime.ResourceModule's files, Runtime.AssetBundleManager's bundles and loaders.
local RM = Runtime.ResourceModule
expect_equal(engine.Application.persistentDataPath .. "/", RM.GetPersistentDataPath())
RM.SaveFile("saved.bin", "a\0b")
expect_equal("a\0b", RM.ReadAllBytes2(RM.GetPersistentDataPath() .. "saved.bin"))
expect_equal("a\0b", RM.ReadAllString2(RM.GetPersistentDataPath() .. "saved.bin"))
assert(RM.ReadAllBytes("missing.bin") == nil)
expect_equal("Android", RM.GetPlatformName())
expect_equal(1, Runtime.LoaderMode.Async)
expect_equal(4, Runtime.ResType.ProtoRes)

testing.Ship("hall.unity3d", testing.BundleBytes("hall.unity3d", {
  ["greeting.txt"] = "hello\0there",
  ["panel.json"] = '{"name": "Panel", "children": [{"name": "Title", "components": [{"type": "Text", "text": "hi"}]}]}',
}))
local calls = {}
local loader = Runtime.AssetBundleManager.LoadAssetBundle("hall.unity3d", function(ok, bundle)
  calls[#calls + 1] = {ok = ok, bundle = bundle}
end)
expect_equal("userdata", type(loader))
assert(testing.SettleUntil(function() return loader.IsCompleted end))
assert(loader.IsSuccess, loader.Error)
expect_equal(1, #calls)
expect_equal(true, calls[1].ok)
expect_equal(loader.LoadedAssetBundle, calls[1].bundle)
expect_equal("hall.unity3d", calls[1].bundle.name)

local text = Runtime.AssetBundleManager.LoadAsset("hall.unity3d", "greeting.txt", engine.TextAsset)
expect_equal("hello\0there", text.bytes)
expect_equal("hello\0there", text.text)
expect_error("engine.TextAsset.text is read-only", function() text.text = "x" end)
local template = Runtime.AssetBundleManager.LoadAsset("hall.unity3d", "panel", "engine.TemplateAsset")
local panel = template:Instantiate()
expect_equal("hi", panel.transform:Find("Title").gameObject:GetComponent("Text").text)

-- Unloading the bundle destroys what was taken from it: Lua's handles read absent.
Runtime.AssetBundleManager.UnloadAssetBundle(loader)
RM.GC(true)
assert(text:IsNull(), "the asset went with its bundle")
assert(not panel:IsNull(), "scene objects built from its templates stay")

local failed
local missing = Runtime.AssetBundleManager.LoadAssetBundle("missing.unity3d", function(ok) failed = not ok end)
assert(testing.SettleUntil(function() return missing.IsCompleted end))
assert(failed and not missing.IsSuccess, "a failed load says so to its callback and its poller")
