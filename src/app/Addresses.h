#pragma once
// The web and mail addresses that the program hands to the desktop or names
// in its texts, and the About box's fixed lines about its makers, in one
// place so that a move of the site is one edit.

namespace addresses {

// The product website; the About box names it by its domain in every language.
inline constexpr char kWebsiteDomain[] = "cuewright.example";
// The site is this program's own, so its home page is also the program's page.
inline constexpr char kWebsite[] = "https://cuewright.example/";
// The author's mail address, opened as "mailto:" + kMail + "?subject=Cuewright:".
inline constexpr char kMail[] = "mail@cuewright.example";
// Where the video player library can be obtained.
inline constexpr char kPlayerDownload[] = "https://mpv.io/installation/";

// The About box: the author named in the link, and the copyright notice before it (UTF-8).
inline constexpr char kAuthor[] = "The Cuewright developers";
inline constexpr char kCopyright[] = "Copyright \u00A9 2026";
// The donation note's four address lines: the makers publish no postal
// address, so the lines send the reader to the website instead.
inline constexpr const char* kPostalLines[4] = {
    kAuthor,
    "No postal address is published:",
    "how to donate is explained on the website,",
    kWebsiteDomain,
};

} // namespace addresses
