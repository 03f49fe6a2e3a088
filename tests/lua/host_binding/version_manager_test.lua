-- Runtime.VersionManager: the versions and flags the game reads, the manifests, the upgrade pack and
-- the difference list, its routines started from Lua.
local VM = Runtime.VersionManager
expect_equal("0.0.0", VM.GetResVersion(), "before any manifest")
expect_equal("", VM.GetAppVersion())
expect_equal(nil, VM.localVersionInfo)
expect_equal(false, VM.HasError)
assert(VM.downloadedJsonPath:find("/version.json", 1, true), VM.downloadedJsonPath)

local function manifest(resVer, assets)
  return '{"appVer": "2.0.0", "resVer": "' .. resVer .. '", "lowestResVer": "1.0.1", "sentientResVer": "1.0.5", '
      .. '"assets": ' .. assets .. '}'
end
testing.Resource("version.json", manifest("1.0.3", '[{"name": "a.unity3d", "crc": 1, "size": 10}, '
    .. '{"name": "b.unity3d", "crc": 2, "size": 20}]'))
VM.SetRemoteVersionInfoJsonStr(manifest("1.0.7", '[{"name": "a.unity3d", "crc": 1, "size": 10}, '
    .. '{"name": "b.unity3d", "crc": 9, "size": 1048576}, {"name": "1.0.3_1.0.7.zip", "crc": 4294967295, "size": 5}]'))
local check = VM.CheckVersion("http://127.0.0.1:1/unused")
assert(testing.SettleUntil(function() return check.IsDone end))
expect_equal(false, VM.HasError)
expect_equal("1.0.3", VM.GetResVersion())
expect_equal("2.0.0", VM.GetAppVersion())
expect_equal(true, VM.HasNewResVersion)
expect_equal(false, VM.HasNewAppVersion)
expect_equal(false, VM.IsTooLow())
expect_equal(true, VM.IsSentientUpgrade())
expect_equal("1.0.7", VM.remoteVersionInfo.resVer)
expect_equal("b.unity3d", VM.localVersionInfo.assets[2].name)

local pack = VM.GetUpgradePackInfo()
expect_equal("1.0.3_1.0.7.zip", pack.name)
expect_equal(4294967295, pack.crc)
expect_equal(5, pack.size)

-- The difference, one asset a frame, reported to the game's function.
local progress = {}
local diff = VM.GetDifferenceAssets(function(share, done) progress[#progress + 1] = {share, done} end)
assert(testing.SettleUntil(function() return diff.IsDone end))
expect_equal(4, #progress)
for i, expected in ipairs({{1 / 3, false}, {2 / 3, false}, {1, false}, {1, true}}) do
  assert(math.abs(progress[i][1] - expected[1]) < 1e-6 and progress[i][2] == expected[2], "progress " .. i)
end
local difference = VM.NewDiffrenceAssets
expect_equal(2, #difference.assets)
expect_equal("b.unity3d", difference.assets[1].name)
expect_equal(true, difference.assetDic["1.0.3_1.0.7.zip"])
expect_equal("2MB", difference.size)
expect_equal(true, VM.AssetHasNewVersion("b.unity3d"))
expect_equal(false, VM.AssetHasNewVersion("a.unity3d"))

-- The remote manifest becomes the installed one.
VM.SaveNewVersionFile()
expect_equal("1.0.7", VM.GetResVersion())
expect_equal(nil, VM.NewDiffrenceAssets)
local saved = Runtime.VersionInfoObj.Parse(Runtime.ResourceModule.ReadAllString2(VM.downloadedJsonPath))
expect_equal("1.0.7", saved.resVer)
expect_equal(3, #saved.assets)

-- Manifests made and changed in Lua; what does not fit is refused.
local info = Runtime.VersionInfoObj.new()
info.resVer = "3.0.0"
info.assets = {{name = "c.unity3d", crc = 7}}
expect_equal(0, info.assets[1].size)
VM.remoteVersionInfo = info
expect_equal(nil, VM.GetUpgradePackInfo(), "no pack of that name")
expect_error("element 1: field 'crc': integer -1 out of range", function() info.assets = {{crc = -1}} end)
expect_error("a manifest must be a JSON object", function() Runtime.VersionInfoObj.Parse("[1]") end)
VM.remoteVersionInfoJsonStr = "{}"
expect_equal("{}", VM.remoteVersionInfoJsonStr)
