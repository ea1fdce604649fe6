// NOENTRY.SDL: a shared object without the entry point of a delivered object.

extern "C" __attribute__((visibility("default"))) int not_a_delivered_object() {
    return 0;
}
