/*
 * Gives a new holder its views, through Init when there is a template and through Adopt on a fresh
 * empty object when there is none, so the adapters' create functions return a holder in either
 * case.
 */
#include "lua/views/LuaOSAHolders.h"

#include <string>

#include "engine/log.h"

namespace Runtime {

void BuildHolder(engine::ItemViewsHolder& holder, const engine::RecyclingList& list,
                 const engine::GameObject* itemTemplate, int itemIndex, std::string_view what) {
  engine::GameObject* content = list.params().content.get();
  if (!content) content = list.gameObject().get();
  if (itemTemplate && content) return holder.Init(*itemTemplate, *content, itemIndex);
  engine::Log::Error(std::string(what) + " has no item template: item " + std::to_string(itemIndex) +
                     " shows an empty object");
  holder.Adopt(*engine::GameObject::Create("Item", content), itemIndex);
}

}  // namespace Runtime
