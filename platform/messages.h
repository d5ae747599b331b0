// The program's own sentences that more than one part shows: the scan
// writes the closing message on the screen, and the desktop's title and the
// web page's live region say it too.
#ifndef DIFFRACTION_PLATFORM_MESSAGES_H
#define DIFFRACTION_PLATFORM_MESSAGES_H

namespace platform {

// Shown at row 1, column 1 when the scan is over, until a key ends the run;
// 35 characters.
inline constexpr char closing_message[] = "Appuyer sur une touche pour sortir.";

}  // namespace platform

#endif
