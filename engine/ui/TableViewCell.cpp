/*
 * Creates table cells through the engine's shared creation helper.
 */
#include "engine/ui/TableViewCell.h"

#include "engine/base/Create.h"

namespace mk {

TableViewCell* TableViewCell::create() {
    return mk::create<TableViewCell>();
}

} // namespace mk
