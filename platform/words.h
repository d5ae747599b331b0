// The sentences the programs show or print, in one language: the desktop
// program's window, help and refusals, the fatal-error report, the tools'
// messages and figures, the closing message the web page shows too, and the
// chain of phasors' view with its description for screen readers (which
// display/chain_words.cc fills with the view's numbers). Each language is one
// file, platform/words_LANGUAGE.cc, that defines `words`; the build chooses
// it (DIFFRACTION_LANGUAGE). The tests read the same names, so that a
// sentence is written once.
//
// A field's comment says where the words appear and what its parts are.
#ifndef DIFFRACTION_PLATFORM_WORDS_H
#define DIFFRACTION_PLATFORM_WORDS_H

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

namespace words_detail {

// Called only where a pattern is wrong, so that it does not compile.
void a_part_is_missing_repeated_or_unknown();

// Whether `text` holds each of {1} to {parts} exactly once and no other brace.
consteval bool holds_its_parts(const char* text, int parts) {
  int seen[10] = {};
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '}') return false;
    if (*c != '{') continue;
    const int part = c[1] - '0';
    if (part < 1 || part > parts || c[2] != '}') return false;
    ++seen[part];
    c += 2;
  }
  for (int part = 1; part <= parts; ++part)
    if (seen[part] != 1) return false;
  return true;
}

}  // namespace words_detail

// A sentence with parts that vary: {1} stands for the first part, {2} for
// the second (up to 9), in whatever order the language puts them. Made only
// when the program is compiled, and only from a text that holds each of its
// parts exactly once.
template <int parts>
class Pattern {
 public:
  consteval Pattern(const char* text) : text_(text) {
    if (!words_detail::holds_its_parts(text, parts))
      words_detail::a_part_is_missing_repeated_or_unknown();
  }
  constexpr const char* text() const { return text_; }

 private:
  const char* text_;
};

// `pattern` with {1}, {2}... replaced by `parts` in turn.
std::string fill_parts(std::string_view pattern, std::initializer_list<std::string_view> parts);

template <int parts, typename... Parts>
requires(sizeof...(Parts) == parts) std::string
    fill(const Pattern<parts>& pattern, const Parts&... filled) {
  return fill_parts(pattern.text(), {std::string_view(filled)...});
}

struct Words {
  // Shown on the screen at row 1, column 1 when the scan is over, until a
  // key ends the run; also the end of the desktop window's title and the
  // web page's live region. One line of the 80-character text screen.
  const char* closing_message;
  // A name, a path or an argument quoted in a sentence ({1}).
  Pattern<1> quotation;
  // A program's line on standard error: {1} the program's name, {2} what
  // it says.
  Pattern<2> program_says;
  // Standard output did not take what was written: {1} the cause.
  Pattern<1> cannot_write_output;
  // A file could not be written: {1} its path, quoted, {2} the cause.
  Pattern<2> cannot_write_file;
  // The tools' causes for a file they refuse to write (tools/file_target.h).
  struct FileRefusals {
    const char* empty_name;
    const char* read_only;      // a regular file its owner may not write
    const char* foreign;        // a regular file of another user's
    const char* hard_linked;    // a regular file with other names
    const char* symbolic_link;  // a link to a file, or to nothing
    const char* not_regular;    // a device other than a terminal or null one, a socket
    const char* no_reader;      // a named pipe that nobody reads
    const char* no_device;      // a terminal or device that is not there (ENXIO)
    const char* changed;        // what the path names changed while it was opened
  } file_refusal;
  // After a tool's name (program_says): the memory it needs cannot be had
  // (ulimit -v), or its stack is full (ulimit -s).
  const char* out_of_memory;
  const char* stack_too_small;

  // How the language writes a number: the separator of its decimals, the
  // one between groups of three digits of a whole part of five digits or
  // more ("25 736", "1000"), and whether a count takes the plural ("1,6
  // tour", "2 phaseurs").
  const char* decimal_separator;
  const char* group_separator;
  bool (*plural)(double count);

  // The report of a fatal error, on the screen and on standard error.
  struct FatalReport {
    // What went wrong, by error number (platform/fatal_error.h); the last
    // for a number that has none.
    const char* call_forbidden;
    const char* overflow;
    const char* division_by_zero;
    const char* unprintable;
    // {1} what went wrong, {2} the 8-character module-name field, {3} the
    // code's address, XXXX:XXXX.
    Pattern<3> line;
    // After the report, when the user is at a terminal, before a key is
    // awaited.
    const char* return_prompt;
  } fatal;

  // Why a system call failed: the C library's own words follow the locale,
  // and the programs run in the C locale, so they would be English.
  struct SystemErrors {
    const char* no_space;             // ENOSPC
    const char* quota_exceeded;       // EDQUOT
    const char* file_closed;          // EBADF
    const char* reader_gone;          // EPIPE
    const char* permission_denied;    // EACCES, EPERM
    const char* no_such_folder;       // ENOENT
    const char* not_a_folder;         // ENOTDIR
    const char* is_a_folder;          // EISDIR
    const char* read_only;            // EROFS
    const char* input_output;         // EIO
    const char* too_many_open_files;  // EMFILE, ENFILE
    const char* file_too_large;       // EFBIG
    const char* name_too_long;        // ENAMETOOLONG
    Pattern<1> other;                 // {1} the error's number
  } system_error;

  // The desktop program, diffraction.
  struct Desktop {
    // --help: {1} where the teacher's guide is installed.
    Pattern<1> usage;
    // After the program's name (program_says): {1} the argument, quoted.
    Pattern<1> unknown_argument;
    // --guide, when the guide did not open: the window's title, then its
    // text (also after the program's name on standard error), {1} the
    // guide's page: not installed there, or no browser opened it.
    const char* guide_title;
    Pattern<1> guide_missing;
    Pattern<1> guide_not_opened;
    // After the program's name: standard input, a file or a pipe, cannot be
    // read; {1} why (input_write_only).
    Pattern<1> cannot_read_input;
    const char* input_write_only;
    // The window's title: {1} the program's title, {2} the run's state.
    Pattern<2> window_title;
    const char* program_title;
    // The states while the scan runs: keys stop it, or standard input
    // drives it (and ESC still ends the run). After the scan, the state is
    // the closing message.
    const char* scanning;
    const char* scanning_from_input;
    // Why the program cannot show its window: printed before the report of
    // error 5.
    const char* descriptor_limit;
    const char* window_cannot_open;
    const char* cannot_draw;
    const char* no_display;
    const char* wayland_without_seat;
    // {1}: the compositor's name, quoted.
    Pattern<1> runtime_folder_unset;
    // {1}: the folder, quoted.
    Pattern<1> runtime_folder_inaccessible;
    // {1}: the compositor's name, quoted.
    Pattern<1> wayland_not_answering;
    // {1}: the drivers SDL_VIDEODRIVER asks for, quoted.
    Pattern<1> video_driver_refused;
    // {1}: the Wayland display, quoted.
    Pattern<1> wayland_display_unavailable;
    // {1}: the X display, as it may be shown on a terminal.
    Pattern<1> x11_display_unavailable;
    // {1}: the X display, as it may be shown on a terminal; the server took
    // the connection and has not answered.
    Pattern<1> x11_not_answering;
    // The display failed during the run.
    const char* x11_connection_lost;
    const char* wayland_connection_lost;
    const char* request_refused;
    // The refused request, for whoever asks for it (DIFFRACTION_X11_DETAIL
    // set): {1} and {2} its major and minor codes, {3} the error's code, {4}
    // the resource it named, in hexadecimal.
    Pattern<4> request_refused_detail;
    // The scan's pace, for whoever asks for it (DIFFRACTION_PACE_DETAIL
    // set): {1} the steps, {2} the frames shown, {3} the seconds from the
    // first step to the last.
    Pattern<3> pace_detail;
  } desktop;

  // diffraction-snapshot.
  struct Snapshot {
    // After the program's name: wrong arguments, and the right ones.
    const char* usage;
    // The annotated figure's notes (--annotee), one or two lines each, in
    // the text cells tools/snapshot.cc gives them: a longer note may need
    // its cell moved, to stay on the screen and clear of the others.
    const char* airy_radius[2];
    const char* first_dark_ring[2];
    const char* amplitude_zero;
    const char* intensity_zero;
    const char* intensity_peak[2];
    const char* amplitude;
    const char* scale_bar[2];
  } snapshot;

  // diffraction-profil.
  struct Profile {
    const char* help;
    // After the program's name, each followed on a line of its own by
    // see_help: {1} the argument, quoted.
    Pattern<1> unknown_argument;
    // {1} the option that lacks its value, quoted.
    Pattern<1> missing_value;
    // {1} the value of --pas, quoted: not a step in the allowed range.
    Pattern<1> wrong_step;
    // {1} the value of --figure, quoted: empty, or "-".
    Pattern<1> wrong_figure_name;
    // {1} the value of --longueur-onde, --diametre or --distance, quoted,
    // {2} the option, {3} its interval (Explorer::interval): not a number.
    Pattern<3> wrong_setup_value;
    // --figure with one of those: the figure is the program's set-up's.
    const char* figure_with_setup;
    // --tableur and --figure together.
    const char* table_or_figure;
    const char* see_help;
    // The spreadsheet file's first line (--tableur), without its new line:
    // the columns' names, separated by semicolons.
    const char* spreadsheet_header;
    // The figure's texts (--figure): {1} a percentage of the centre's
    // intensity, on its graduation.
    Pattern<1> percent;
    // The legend: {1} the number of the model's points; the disc they stand
    // for: {1} its radius in mm, {2} the number of points.
    Pattern<1> model_legend;
    const char* airy_legend;
    Pattern<2> inner_airy_legend;
    const char* airy_radius;
    const char* peak_cut;
    const char* axis;
  } profile;

  // The chain of phasors' view, row by row from the top, and its
  // description for screen readers. Distances are in mm on the observation
  // screen, with the number of decimals display/chain_words.cc gives them.
  struct Chain {
    // The first row: the phasors in the order of their phases, or in the
    // order the scan sums them.
    const char* title_by_phase;
    const char* title_by_visit;
    // The second: {1} the column, {2} its distance from the axis; when
    // fewer rings than all are summed yet, {3} those, {4} all, in the
    // singular and in the plural of {3}.
    Pattern<2> place;
    Pattern<4> place_in_part;
    Pattern<4> place_in_part_plural;
    // The third: {1} the resultant's length, {2} the number of phasors.
    Pattern<2> amplitude;
    // Beside the scale bar: {1} its length in phasors, in the singular
    // and in the plural.
    Pattern<1> scale;
    Pattern<1> scale_plural;
    // The last row: what the arrows' colours mean.
    const char* colour_key;
    // The description: {1} the column, {2} its distance from the axis,
    // {3} the chain's shape, {4} the resultant's length, {5} the number of
    // phasors.
    Pattern<5> description;
    // The shapes: {1} the turns the phases span, for a closed or a coiled
    // chain, in the singular and in the plural.
    const char* straight;
    Pattern<1> closed;
    Pattern<1> closed_plural;
    const char* arc;
    Pattern<1> coiled;
    Pattern<1> coiled_plural;
  } chain;

  // The pattern heard and described, for students who cannot see it
  // (display/pattern_words.cc fills these with the profile's numbers).
  // Distances in mm on the observation screen, percentages of the centre's
  // amplitude or intensity.
  struct Sound {
    // Said before the sound plays: how it maps the picture; with the
    // intensity's voice, the second sentence follows (or replaces the
    // amplitude's part when it plays alone).
    const char* mapping;
    const char* mapping_both;
    const char* mapping_intensity;
    // The description, sentence by sentence. {1} the last column, {2} its
    // distance.
    Pattern<2> extent;
    // The scan stopped early: {1} the last column summed, {2} its distance.
    Pattern<2> stopped;
    // {1} the centre's amplitude, {2} the number of samples.
    Pattern<2> centre;
    // The rings, by rank: {1} the rank (ordinals), {2} the distance, {3}
    // the column; the first of each kind says its kind, the others follow
    // it after a semicolon.
    Pattern<3> first_dark;
    Pattern<3> next_dark;
    const char* no_dark;
    // {4} the amplitude's percentage, {5} the intensity's.
    Pattern<5> first_bright;
    Pattern<5> next_bright;
    // {1} the Airy radius, {2} its column, {3} the radius the samples stand
    // for, {4} the aperture's, {5} how much farther the rings fall (%).
    Pattern<5> sampling;
    // Ranks from the first; past them, {1} the rank as a number.
    const char* ordinals[8];
    Pattern<1> ordinal;
    // A step through the picture: the place ({1} the column, {2} its
    // distance on the left, the right; the axis), then {1} the place, {2}
    // the amplitude's percentage, {3} what is there.
    Pattern<2> left;
    Pattern<2> right;
    const char* on_axis;
    Pattern<2> step;
    Pattern<3> step_marked;
    const char* central_maximum;
    const char* dark_ring;
    const char* bright_ring;
    // The desktop's --son without an audio device, after the program's name.
    const char* no_audio;
  } sound;
  // The explorer (diffraction --explorer, and the page's explorer): the
  // notes on values brought into range, the views' labels, the read-out and
  // the controls with their keys (display/explorer_state.h). Numbers come
  // with their units where a part ends in one.
  struct Explorer {
    // The window's title.
    const char* title;
    // The set-up's quantities, as a note or a control begins with them.
    const char* wavelength;
    const char* diameter;
    const char* distance;
    // A value out of range: {1} the quantity, {2} the value given, {3} the
    // interval (interval), {4} the value kept.
    Pattern<4> out_of_range;
    // Not a number: {1} the quantity, {2} what was given, quoted, {3} the
    // value kept.
    Pattern<3> not_a_number;
    // {1} the lowest value, {2} the highest, with their units.
    Pattern<2> interval;
    // An infinite value given, as {2} of out_of_range.
    const char* infinity;
    const char* minus_infinity;
    // The colours of light by wavelength (display/explorer_colour.h): up to
    // 450, 490, 510, 570, 590, 620 nm, and above.
    const char* colour_names[7];
    // The wavelength said to screen readers: {1} the value and unit, {2}
    // its colour.
    Pattern<2> wavelength_said;
    // The set-up's line: {1} the wavelength, {2} the diameter, {3} the
    // distance, with their units.
    Pattern<3> setup_line;
    // The profiles' titles and axes.
    const char* amplitude_title;
    const char* intensity_title;
    const char* position_axis;
    const char* angle_axis;
    // The 2-D rings' title: {1} the display (display_modes), {2} the
    // exposure.
    Pattern<2> rings_title;
    // Beside the marks: {1} a distance on the screen in mm.
    Pattern<1> airy_mark;
    Pattern<1> first_dark;
    const char* no_dark;
    // {1} the Fresnel number a^2 / (wavelength distance).
    Pattern<1> fresnel;
    // {1} the aperture's samples (the most for one point), {2} the
    // profile's points.
    Pattern<2> samples;
    // The set-up asks too much: {1} the phasors it would take, {2} the
    // most allowed. Nothing is drawn but this.
    Pattern<2> too_much;
    const char* too_much_advice;
    // The read-out: {1} the position in mm, {2} the angle in mrad, {3} the
    // relative intensity, {4} the relative amplitude.
    Pattern<4> readout;
    // The chain of phasors at the read-out's position.
    const char* chain_title;
    // The controls, in the order of ExplorerControl, and the displays, in
    // the order of DisplayMode.
    const char* controls[7];
    const char* display_modes[3];
    // A control and its value, as the list of controls shows it: {1} the
    // control, {2} its value.
    Pattern<2> control_value;
    // Values: {1} the exposure's factor; {1} the scale's half-width in mm.
    Pattern<1> exposure;
    Pattern<1> scale;
    const char* fit;
    const char* reset;
    // The keys' legend, one line a key (display/explorer_state.cc).
    const char* keys[9];
  } explorer;
};

// The words of the language the programs are built in.
extern const Words words;

}  // namespace platform

#endif
