# Sources of src/table: the caption table's view, its cells and its share of
# the document's selection. Qt Widgets.
target_sources(cuewright_gui PRIVATE
    src/table/CaptionTableView.h
    src/table/CaptionTableView.cpp
    src/table/CaptionCellDelegate.h
    src/table/CaptionCellDelegate.cpp
    src/table/SelectionMirror.h
    src/table/SelectionMirror.cpp
)
