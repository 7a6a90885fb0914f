/*
 * Holds the input configuration as plain strings, numbers and flags, and ties each JSON key to the
 * member it fills. The outer Describe names the top-level lists, and the nested types describe the
 * elements of those lists, down to a map's bindings and a rule set's rules. Member initialisers
 * are the values a new element has before its keys are applied.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/serialize/Asset.h"
#include "engine/serialize/Fields.h"

namespace engine {

/// assets/config/input.json seen as a configuration asset (type "InputConfiguration"), so that
/// the content layer reads and checks its shape like any other file. The mapping layer reads
/// the same file itself (`InputConfig`), which also checks every name; this type only mirrors
/// the fields for content tools and tests.
class InputConfigAsset final : public Asset {
public:
    // The kind and category stay plain text here, so a misspelled one still fits this shape;
    // InputConfig is where names are checked.
    struct Action {
        static void Describe(Fields<Action>& f) {
            f.Field("name", &Action::name);
            f.Field("kind", &Action::kind);
            f.Field("category", &Action::category);
            f.Field("descriptiveName", &Action::descriptiveName);
            f.Field("positiveDescriptiveName", &Action::positiveDescriptiveName);
            f.Field("negativeDescriptiveName", &Action::negativeDescriptiveName);
        }
        std::string name, kind, category;
        std::string descriptiveName, positiveDescriptiveName, negativeDescriptiveName;
    };
    // The tag is the key by which a map of a custom controller refers to this entry.
    struct Custom {
        static void Describe(Fields<Custom>& f) {
            f.Field("tag", &Custom::tag);
            f.Field("axes", &Custom::axes);
        }
        std::string tag;
        std::vector<std::string> axes;
    };
    struct Binding {
        static void Describe(Fields<Binding>& f) {
            f.Field("action", &Binding::action);
            f.Field("element", &Binding::element);
            f.Field("range", &Binding::range);
            f.Field("invert", &Binding::invert);
        }
        // The range is the word from the file, not an AxisRange; this default and invert's match
        // the ones InputConfig documents.
        std::string action, element, range = "Full";
        bool invert = false;
    };
    struct Map {
        static void Describe(Fields<Map>& f) {
            f.Field("controller", &Map::controller);
            f.Field("tag", &Map::tag);
            f.Field("category", &Map::category);
            f.Field("layout", &Map::layout);
            f.Field("enabled", &Map::enabled);
            // Only a lower bound is declared here; the documented range is 0..1.
            f.Field("deadZone", &Map::deadZone).Min(0.0);
            f.Field("bindings", &Map::bindings);
        }
        // The tag matters for custom controllers, while other maps are told apart by controller,
        // category and layout.
        std::string controller, tag, category, layout = "Default";
        // A map is off unless the file turns it on.
        bool enabled = false;
        float deadZone = 0.2f;
        std::vector<Binding> bindings;
    };
    // One rule switches the maps of a controller type in the listed categories; enable starts as
    // true, so a rule that turns maps off must say so.
    struct Rule {
        static void Describe(Fields<Rule>& f) {
            f.Field("controller", &Rule::controller);
            f.Field("categories", &Rule::categories);
            f.Field("layout", &Rule::layout);
            f.Field("enable", &Rule::enable);
        }
        std::string controller;
        std::vector<std::string> categories;
        std::string layout;
        bool enable = true;
    };
    // Unlike its rules, a set starts disabled.
    struct RuleSet {
        static void Describe(Fields<RuleSet>& f) {
            f.Field("tag", &RuleSet::tag);
            f.Field("enabled", &RuleSet::enabled);
            f.Field("rules", &RuleSet::rules);
        }
        std::string tag;
        bool enabled = false;
        std::vector<Rule> rules;
    };

    // The keys must stay the same as those InputConfig reads, since both take the same file.
    static void Describe(Fields<InputConfigAsset>& f) {
        f.Field("categories", &InputConfigAsset::categories);
        f.Field("layouts", &InputConfigAsset::layouts);
        f.Field("actions", &InputConfigAsset::actions);
        f.Field("customControllers", &InputConfigAsset::customControllers);
        f.Field("maps", &InputConfigAsset::maps);
        f.Field("ruleSets", &InputConfigAsset::ruleSets);
    }
    std::vector<std::string> categories, layouts;
    std::vector<Action> actions;
    std::vector<Custom> customControllers;
    std::vector<Map> maps;
    std::vector<RuleSet> ruleSets;
};

}  // namespace engine
