-- The game's messages: the schema read from the proto bundle, a table's state encoded with "pb"
-- and decoded back.
local wait = require("tour.wait")
local pb = require("pb")
local protoc = require("protoc")

local step = {name = "pb"}

local function LoadSchema()
  local loader = Runtime.AssetBundleManager.LoadAssetBundleByType(Runtime.ResType.ProtoRes)
  wait.Until("proto.unity3d", function() return loader.IsCompleted end)
  if not loader.IsSuccess then error(loader.Error or (loader.Url .. " could not be read")) end
  protoc:load(Runtime.ProtoUtils.LoadProtoFile("table.proto"))
end

local STATE = {
  id = 7,
  name = "Dragon Room",
  stage = "FLOP",
  seats = {
    {index = 0, player = "guest-1", chips = 9007199254740993, cards = {0x3E, 0x3D}},
    {index = 3, player = "guest-2", chips = 250, cards = {}},
  },
  pot = 1250000,
  board = {0x3C, 0x3B, 0x3A},
  rules = {blinds = "5/10", ante = "1"},
  token = "\0\1\2\255",
  acting_seat = 3,
}

function step.Run()
  LoadSchema()
  local bytes = pb.encode("demo.TableState", STATE)
  local back = pb.decode("demo.TableState", bytes)
  assert(back.seats[1].chips == STATE.seats[1].chips, "64-bit chips survive")
  assert(back.token == STATE.token and back.rules.blinds == "5/10", "bytes and maps survive")
  print(("pb: demo.TableState in %d bytes, back: table %d %q at %s, %d seats, pot %d, seat %d to act"):format(
    #bytes, back.id, back.name, back.stage, #back.seats, back.pot, back.acting_seat))
end

return step
