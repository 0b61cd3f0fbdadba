// filled in by the widget layer
