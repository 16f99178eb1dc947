// The page fixture with the presenter, for pictures.
#include "tests/ui/gui_fixture.h"
#include "tests/ui/page_fixture_impl.h"

namespace page_test {

template class PagesOn<ui_test::GuiTest>;

} // namespace page_test
