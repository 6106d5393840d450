#pragma once
// The helm page (helm/page/helm_page.html), built into the program: one file,
// its style and script inside, nothing fetched from anywhere else.
#include <string_view>

namespace helm {

extern const std::string_view HELM_PAGE;

} // namespace helm
