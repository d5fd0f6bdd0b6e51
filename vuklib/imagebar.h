// Image-button bars: the command bars of the pile module's main window and
// of the column verification window, rows of picture buttons cut from one
// picture strip and drawn on the screen directly. While the mouse is over a
// bar, Run_Image_Button_Bar highlights the button under it, shows its hint
// after the mouse has rested on it, and returns the button's value when it
// is clicked. A button may unfold a popup bar, run by the same loop,
// nested.
//
//   Draw_Image_Button, Draw_Image_Buttons     drawing
//   Image_Buttons_Set_Backdrop                fill behind the images or not
//   Run_Image_Button_Bar                      the bar's event loop
#pragma once

struct Image_Bar;

// Images: normal, under the mouse (hover), inactive and pressed, each at
// its position in the strip.
struct Image_Bar_Button {
  int width = 0, height = 0;
  int normal_x = 0, normal_y = 0;
  int hover_x = 0, hover_y = 0;
  int inactive_x = 0, inactive_y = 0;
  int pressed_x = 0, pressed_y = 0;
  int offset_x = 0, offset_y = 0;  // relative to the bar's left and top
  int state = 1;                   // > 0 active, else inactive
  int value = 0;                   // result of a click
  const char* hint = nullptr;      // lines separated by '\n'
  Image_Bar* popup = nullptr;      // unfolds when the mouse comes onto the button
};

struct Image_Bar {
  int count = 0;
  int left = 0, top = 0;                // button offsets count from here
  int right = 0, bottom = 0;            // the loop runs while the mouse is inside
  const char* picture = nullptr;        // the picture strip
  Image_Bar_Button* buttons = nullptr;  // count buttons
};

// Modes of Draw_Image_Button.
inline constexpr int kImageNormal = 1;
inline constexpr int kImageHover = 2;
inline constexpr int kImageInactive = 3;
inline constexpr int kImagePressed = 4;

// Draws one button of a bar at (left, top) in the mode's image (an
// inactive button always with its inactive image).
void Draw_Image_Button(int left, int top, const Image_Bar_Button* button, const char* picture,
                       int mode);
// Draws every button with its normal (or inactive) image.
void Draw_Image_Buttons(const Image_Bar* bar);
// Whether buttons are drawn on a filled rectangle (1 at start).
void Image_Buttons_Set_Backdrop(int flag);
// Runs the bar until the mouse leaves it or a button is clicked; the
// clicked button's value, 0 when none was clicked.
int Run_Image_Button_Bar(Image_Bar* bar);
