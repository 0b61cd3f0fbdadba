// filled in by the window
