#include "engine/snap_scroll/snap_scroll_types.h"

#include "engine/snap_scroll/cell_group.h"
#include "engine/snap_scroll/grid_view.h"
#include "engine/snap_scroll/scroller.h"
#include "engine/type_builder.h"

namespace engine::snap_scroll {

void RegisterSnapScrollTypes(TypeRegistry& registry) {
  registry.Register<Scroller, Component>("engine.snap_scroll.Scroller")
      .Property("viewport", &Scroller::viewport, &Scroller::setViewport)
      .Property("scrollDirection", &Scroller::scrollDirection, &Scroller::setScrollDirection)
      .Property("movementType", &Scroller::movementType, &Scroller::setMovementType)
      .Property("elasticity", &Scroller::elasticity, &Scroller::setElasticity)
      .Property("inertia", &Scroller::inertia, &Scroller::setInertia)
      .Property("decelerationRate", &Scroller::decelerationRate, &Scroller::setDecelerationRate)
      .Property("scrollSensitivity", &Scroller::scrollSensitivity, &Scroller::setScrollSensitivity)
      .Property("draggable", &Scroller::draggable, &Scroller::setDraggable)
      .Property("snap", &Scroller::snap, &Scroller::setSnap)
      .Property("snapVelocityThreshold", &Scroller::snapVelocityThreshold,
                &Scroller::setSnapVelocityThreshold)
      .Property("snapDuration", &Scroller::snapDuration, &Scroller::setSnapDuration)
      .Property("snapEase", &Scroller::snapEase, &Scroller::setSnapEase);
  registry.Register<Cell, Component>("engine.snap_scroll.Cell");
  registry.Register<CellGroup, Cell>("engine.snap_scroll.CellGroup");
  registry.Register<ScrollView, Component>("engine.snap_scroll.ScrollView")
      .Property("cellTemplate", &ScrollView::cellTemplate, &ScrollView::setCellTemplate)
      .Property("cellContainer", &ScrollView::cellContainer, &ScrollView::setCellContainer)
      .Property("cellInterval", &ScrollView::cellInterval, &ScrollView::setCellInterval)
      .Property("scrollOffset", &ScrollView::scrollOffset, &ScrollView::setScrollOffset);
  registry.Register<ListView, ScrollView>("engine.snap_scroll.ListView")
      .Property("cellSize", &ListView::cellSize, &ListView::setCellSize)
      .Property("scroller", &ListView::scroller, &ListView::setScroller);
  registry.Register<GridView, ListView>("engine.snap_scroll.GridView")
      .Property("columnCount", &GridView::columnCount, &GridView::setColumnCount)
      .Property("crossCellSize", &GridView::crossCellSize, &GridView::setCrossCellSize);
}

}  // namespace engine::snap_scroll
