#pragma once
// The web and mail addresses that the program hands to the desktop or names
// in its texts, in one place so that a move of the site is one edit.

namespace addresses {

// The product website; the About box names it by its domain in every language.
inline constexpr char kWebsiteDomain[] = "cuewright.example";
inline constexpr char kWebsite[] = "https://cuewright.example/";
// The author's mail address, opened as "mailto:" + kMail + "?subject=Cuewright:".
inline constexpr char kMail[] = "mail@cuewright.example";
// Where the video player library can be obtained.
inline constexpr char kPlayerDownload[] = "https://mpv.io/installation/";

} // namespace addresses
