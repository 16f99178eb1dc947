// The dialog templates of the notebook pages that their page rows describe, made known to the
// window layer once before a notebook opens (the other templates are the resources').
#pragma once

namespace notebook_pages {

// Registers the templates; safe to call more than once.
void RegisterTemplates();

} // namespace notebook_pages
