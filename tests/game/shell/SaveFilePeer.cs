// The save file's independent peer: the game's two saved classes as C# declares them,
// written and read by Mono's BinaryFormatter.
//
//   mono SaveFilePeer.exe write DIR   writes empty.pp, one.pp, several.pp and wrong-root.pp
//   mono SaveFilePeer.exe read FILE   prints the profile in FILE, one field per line
//
// The profiles written here are the ones SaveFileInteropTest.cpp expects, field for field.

using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using System.Text.RegularExpressions;

[Serializable]
public class CampaignMapMissionModel {
    public string uniqueId;
    public int highscore;
    public int highestStarCount;
}

[Serializable]
public class PlayerProfile {
    public Dictionary<string, CampaignMapMissionModel> missions = new Dictionary<string, CampaignMapMissionModel>();
    [NonSerialized] public int totalStarCount;
    public float totalPlayTime;

    public void Add(string uniqueId, int highscore, int highestStarCount) {
        // One string instance for the key and the record, as the game stores them.
        missions.Add(uniqueId, new CampaignMapMissionModel {
            uniqueId = uniqueId, highscore = highscore, highestStarCount = highestStarCount });
    }

    public void RefreshTotalStarCount() {
        totalStarCount = 0;
        foreach (var record in missions.Values) totalStarCount += record.highestStarCount;
    }
}

// Files name the game's library by whatever identity their writer has: map the game's two
// classes, also inside generic type names, onto this program's own.
sealed class AnyLibraryBinder : SerializationBinder {
    static readonly Regex GameClass = new Regex(@"\[(PlayerProfile|CampaignMapMissionModel), [^\[\]]*\]");

    public override Type BindToType(string assemblyName, string typeName) {
        string own = typeof(AnyLibraryBinder).Assembly.FullName;
        if (!assemblyName.StartsWith("mscorlib,")) assemblyName = own;
        typeName = GameClass.Replace(typeName, "[$1, " + own + "]");
        return Type.GetType(typeName + ", " + assemblyName, true);
    }
}

public static class SaveFilePeer {
    static void Write(string path, object graph) {
        using (var file = File.Create(path)) new BinaryFormatter().Serialize(file, graph);
    }

    static string Bits(float value) {
        return BitConverter.ToInt32(BitConverter.GetBytes(value), 0).ToString("x8");
    }

    static int Main(string[] args) {
        var output = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
        try {
            if (args.Length == 2 && args[0] == "write") {
                Write(Path.Combine(args[1], "empty.pp"), new PlayerProfile());

                var one = new PlayerProfile { totalPlayTime = 95.25f };
                one.Add("mission_01", 4200, 3);
                Write(Path.Combine(args[1], "one.pp"), one);

                var several = new PlayerProfile { totalPlayTime = 1234.5678f };
                several.Add("mission_01", 4200, 3);
                several.Add("mission_02", int.MaxValue, 2);
                several.Add("mission_ü_03", int.MinValue, 0);
                several.Add("mission_04", 0, 0);
                Write(Path.Combine(args[1], "several.pp"), several);

                var record = new CampaignMapMissionModel { uniqueId = "mission_01", highscore = 1, highestStarCount = 1 };
                Write(Path.Combine(args[1], "wrong-root.pp"), record);
                return 0;
            }
            if (args.Length == 2 && args[0] == "read") {
                object graph;
                using (var file = File.OpenRead(args[1])) {
                    var formatter = new BinaryFormatter { Binder = new AnyLibraryBinder() };
                    graph = formatter.Deserialize(file);
                }
                var profile = (PlayerProfile)graph;
                // The dictionary fills itself after the profile's own hooks ran: count now.
                profile.RefreshTotalStarCount();
                output.WriteLine("missions " + profile.missions.Count);
                foreach (var pair in profile.missions) {
                    output.WriteLine("record " + pair.Key + " " + pair.Value.uniqueId + " " + pair.Value.highscore + " " +
                                     pair.Value.highestStarCount +
                                     (object.ReferenceEquals(pair.Key, pair.Value.uniqueId) ? " shared" : " apart"));
                }
                output.WriteLine("totalPlayTime " + Bits(profile.totalPlayTime));
                output.WriteLine("totalStarCount " + profile.totalStarCount);
                output.Flush();
                return 0;
            }
            Console.Error.WriteLine("usage: SaveFilePeer.exe write DIR | read FILE");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e);
            return 1;
        }
    }
}
