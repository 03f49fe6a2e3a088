-- The strength of a dealt hand on the board, from the card evaluator.
local step = {name = "hand"}

local RANKS = {[10] = "T", [11] = "J", [12] = "Q", [13] = "K", [14] = "A"}
local SUITS = {[0x00] = "d", [0x10] = "c", [0x20] = "h", [0x30] = "s"}

local function Card(rank, suit) return rank + suit end

local function Name(card)
  local rank = E_NN_CARD.getNNNum(card)
  return (RANKS[rank] or tostring(rank)) .. SUITS[card - rank]
end

local function Names(cards)
  local names = {}
  for i, card in ipairs(cards) do names[i] = Name(card) end
  return table.concat(names, " ")
end

-- The cards an opponent may hold: the deck without those in sight.
local function Unseen(...)
  local seen = {}
  for _, cards in ipairs({...}) do
    for _, card in ipairs(cards) do seen[card] = true end
  end
  local unseen = {}
  for suit in pairs(SUITS) do
    for rank = 2, 14 do
      if not seen[Card(rank, suit)] then unseen[#unseen + 1] = Card(rank, suit) end
    end
  end
  table.sort(unseen)
  return unseen
end

function step.Run()
  local S, D = E_NN_CARD.NN_CARD_SPADE, E_NN_CARD.NN_CARD_DIAMOND
  local utils = CardInstensityUtils.new()
  local hole = {Card(14, S), Card(13, S)}
  local board = {Card(12, S), Card(11, S), Card(2, D)}
  local strength = utils:calhandcardpoint(hole, Unseen(hole, board), board)
  print(("hand: %s on %s, strength %d of 100"):format(Names(hole), Names(board), strength))
end

return step
