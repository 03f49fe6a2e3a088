#pragma once

#include <string_view>

#include "engine/object.h"
#include "engine/recycle_scroll/recycling_list.h"

namespace Runtime {

// Builds `holder` for the item from `itemTemplate` under the list's content (the list's own object
// when it has none). Without a template the holder's views are an empty object and the log says
// so, naming the adapter by `what`: a script that forgot its template sees empty rows, not a crash.
void BuildHolder(engine::ItemViewsHolder& holder, const engine::RecyclingList& list,
                 const engine::GameObject* itemTemplate, int itemIndex, std::string_view what);

}  // namespace Runtime
