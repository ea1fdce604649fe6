# vcl_add_bitmap_resources(target FILES...): bitmaps compiled into a program, by name.
