// The resources of the style dialogs: the templates of dialogs 2500, 2700, 2800 and 200 and the
// style pictures they and the pages show.
#pragma once

namespace style_resources {

// Registers the templates and draws the pictures; once per process.
void Register();

} // namespace style_resources
