#pragma once
#include <cstdint>

// The one message box through which every program reports and asks.
constexpr int16_t MSG_PRESS_ENTER = 0;   // beeps, "Press enter to continue.", waits for a key
constexpr int16_t MSG_STAND_BY = 1;      // "Please Stand By.", returns at once
constexpr int16_t MSG_ENTER_CHOICE = 2;  // beeps, "Please enter choice.", caller reads the answer
constexpr int16_t MSG_YES_NO = 3;        // beeps, "Press 'Y' to continue, 'N' to return."

// Every caller passes this attribute (yellow on black).
constexpr int MSG_COLOUR = 14;

// Shows message as an error (MSG_PRESS_ENTER, waits for a key); 0.
int16_t refuse(const char *message);
// 1 when there is no message (nullptr); else refuse(message), 0.
int16_t accepted_unless(const char *message);

// Shows text (and second, when not null) in a box over the screen; 1 when shown,
// 0 when the box window could not be made. Texts are drawn literally; a text
// longer than the box is cut at its end, a second text shows its end after "...".
// Without a running screen the texts go to standard error instead.
int16_t message_box(int attribute, const char *text, int16_t mode, const char *second);

// The answer to a question just shown: 1 for Y or y, 0 for N or n; other keys are read over.
int16_t read_yes_no();

// Second line of a message about a path the system refuses for its length.
constexpr const char *PATH_TOO_LONG = "The path is too long for the system.";

// "Invalid file name." (MSG_PRESS_ENTER), with PATH_TOO_LONG as its second line
// when that is why path cannot be used.
void show_invalid_file_name(const char *path);
// Shows question in colour 14 (MSG_ENTER_CHOICE), then read_yes_no.
int16_t message_ask_yes_no(const char *question);
