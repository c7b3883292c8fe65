#pragma once
#include <libical/ical.h>

namespace ics {

// The libical functions the conversions call.  libical brings ICU's
// libraries (several megabytes, and their start-up) into any process that
// links it, though most runs never read or write a calendar; so it is
// loaded the first time one does, and called through this table, each
// entry typed from libical's own declaration.
#define VELDRIX_LIBICAL_FUNCTIONS(X)                                                                         \
  X(icalcomponent_add_component) X(icalcomponent_add_property) X(icalcomponent_as_ical_string_r)            \
  X(icalcomponent_count_errors) X(icalcomponent_count_properties) X(icalcomponent_free)                     \
  X(icalcomponent_get_dtend) X(icalcomponent_get_dtstart) X(icalcomponent_get_first_component)              \
  X(icalcomponent_get_first_property) X(icalcomponent_get_next_component) X(icalcomponent_get_next_property) \
  X(icalcomponent_get_recurrenceid) X(icalcomponent_get_summary) X(icalcomponent_get_uid)                   \
  X(icalcomponent_isa) X(icalcomponent_new) X(icalcomponent_remove_component)                               \
  X(icaldurationtype_null_duration) X(icalparser_parse_string) X(icalproperty_free)                         \
  X(icalproperty_get_rdate) X(icalproperty_get_rrule) X(icalproperty_get_xlicerror)                         \
  X(icalproperty_new_action) X(icalproperty_new_description) X(icalproperty_new_dtstamp)                    \
  X(icalproperty_new_dtstart) X(icalproperty_new_from_string) X(icalproperty_new_prodid)                    \
  X(icalproperty_new_rrule) X(icalproperty_new_summary) X(icalproperty_new_trigger) X(icalproperty_new_uid) \
  X(icalproperty_new_version) X(icalproperty_recurrence_is_excluded) X(icalrecur_iterator_free)             \
  X(icalrecur_iterator_new) X(icalrecur_iterator_next) X(icalrecurrencetype_day_day_of_week)                \
  X(icalrecurrencetype_day_position) X(icalrecurrencetype_from_string) X(icalrecurrencetype_month_month)    \
  X(icaltime_as_timet_with_zone) X(icaltime_compare) X(icaltime_from_timet_with_zone)                       \
  X(icaltime_is_null_time) X(icaltime_is_utc) X(icaltime_null_time) X(icaltimezone_get_utc_timezone)

struct Libical {
#define VELDRIX_LIBICAL_ENTRY(name) decltype(&::name) name = nullptr;
  VELDRIX_LIBICAL_FUNCTIONS(VELDRIX_LIBICAL_ENTRY)
#undef VELDRIX_LIBICAL_ENTRY
};

// The table, libical loaded at the first call (and kept to the end).
// Throws std::runtime_error, naming the library, when it cannot be loaded
// or lacks one of the functions.
const Libical& ical();

}  // namespace ics
