/* The component library's one entry point. The stand-in has no QML types of its own. */
__attribute__((visibility("default"))) void mirvokq_registerQmlTypes(void) {}
